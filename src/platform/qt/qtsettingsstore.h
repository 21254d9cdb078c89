// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame in Qt's native settings file, guarded by a lock file.
#pragma once

#include "platform/environment.h"
#include "platform/qt/settingsfile.h"
#include "platform/settingsstore.h"

#include <QDateTime>
#include <QLockFile>
#include <QMap>
#include <QSettings>

#include <memory>
#include <optional>

namespace platform {

// Qt's native per-user settings: on Linux $XDG_CONFIG_HOME/Quandril/Quandril.conf. QSettings
// reads the file, so that every file it ever wrote reads as before; the store writes it itself,
// so that nothing but a complete new file replaces the old one.
class QtSettingsStore final : public SettingsStore {
public:
    // The folder that holds Quandril.conf; the running process's unless a test says otherwise.
    explicit QtSettingsStore(QString folder = defaultFolder());
    Q_DISABLE_COPY_MOVE(QtSettingsStore)
    ~QtSettingsStore() override;

    // Where the environment says Quandril.conf goes; "" when it names no absolute folder.
    static QString folderFor(const Environment& environment);
    static QString defaultFolder();

    // Far longer than another game holds the lock to read, rank and write; short enough that a
    // lock that can never be taken (a stuck game, a folder in its place) costs one short wait.
    static constexpr int kLockWaitMs = 3000;
    // A lock file is written the moment it is made: one still empty (or unreadable as a lock)
    // this long after is left by a game killed in between, and is taken over at once.
    static constexpr int kHalfWrittenLockMs = 1000;
    // Qt's locks for removing a stale lock (Quandril.hiscores.lock.rmlock, and .rmlock.rmlock
    // when a remover was killed) live for a moment; older ones are what killed games left.
    static constexpr int kRemovalLockDebrisMs = 3000;
    // Far more than any hall of fame takes, whole names of thousands of characters included.
    static constexpr qint64 kMaxBytes = 4LL * 1024 * 1024;

    QString value(const QString& key) override;
    void setValue(const QString& key, const QString& value) override;
    void begin() override;
    bool commit() override;
    void beginReading() override;
    void keepCopyBeforeWriting() override;
    bool lockGivenUp() const override { return lockGivenUp_; }
    QString location() const override { return file_; }
    QString trouble() const override { return trouble_; }
    MovedAside movedAside() const override { return movedAside_; }

private:
    void lock();
    void takeOverHalfWrittenLock(QLockFile& lock, const QString& path) const;
    void removeRemovalLockDebris(const QString& lockPath) const;
    void read();
    SettingsPath inspect() const;
    void moveAsideTooLarge(qint64 size);
    // Reads the game's values of the file through QSettings into stored_.
    void parse();
    bool write();
    // Keeps a copy of the file before it is replaced, when the rewrite would lose some of it.
    bool keepWhatWouldBeLost(const QString& file);
    void keepModificationTimeRising();
    // Sets the file's modification time to a millisecond after from, if the file is there.
    void moveModificationTimeOn(const QDateTime& from) const;

    QString folder_;
    QString file_;
    std::optional<QSettings> settings_; // reads the file, and never writes it
    std::unique_ptr<QLockFile> lock_;
    bool lockGivenUp_ = false;
    QString trouble_; // why the file was not read or written, as the player is told
    MovedAside movedAside_;
    bool writing_ = false;    // in a round begun by begin(), under the lock unless it was given up
    bool read_ = false;       // the file has been read at least once
    bool unreadable_ = false; // the file is there but could not be read: never replace it
    QDateTime readVersion_;   // modification time and size of the file as it was last read
    qint64 readSize_ = -1;
    QDateTime lastWritten_; // the modification time and size of the file this game last wrote
    qint64 lastWrittenSize_ = 0;
    QMap<QString, QString> stored_;  // the HiScores section as last read or written
    QMap<QString, QString> written_; // set since begin()
    QMap<QString, QString> unsaved_; // written in a round whose commit failed
    bool copyDue_ = false;           // keep a copy of the file before it is next rewritten
    bool readRaced_ = false;         // the file changed while a round read it without the lock
};

} // namespace platform
