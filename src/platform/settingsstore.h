// The per-user settings store that keeps the hall of fame between runs.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QLockFile>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A value of the HiScores section; "" when it is not stored.
    virtual QString value(const QString& key) = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
    // begin() holds other running games off the store and picks up what they wrote; commit()
    // writes every change at once and lets them in again. False when the changes could not be
    // written: they are then kept for this run only, and read back in place of the stored ones.
    // Read and write between the two.
    virtual void begin() = 0;
    virtual bool commit() = 0;
    // Before this round's changes replace the stored file, keep a copy of it as it was.
    virtual void keepCopyBeforeWriting() = 0;
    // True once other games could not be held off in time and the store stopped trying for the
    // rest of the run.
    virtual bool lockGivenUp() const = 0;
    // Where the values are kept, for telling the player.
    virtual QString location() const = 0;
};

// Qt's native per-user settings: on Linux $XDG_CONFIG_HOME/Quandril/Quandril.conf.
class QtSettingsStore final : public SettingsStore {
public:
    // The folder that holds Quandril.conf; the per-user default unless a test says otherwise.
    explicit QtSettingsStore(QString folder = defaultFolder());
    ~QtSettingsStore() override;

    static QString defaultFolder();

    QString value(const QString& key) override;
    void setValue(const QString& key, const QString& value) override;
    void begin() override;
    bool commit() override;
    void keepCopyBeforeWriting() override;
    bool lockGivenUp() const override { return lockGivenUp_; }
    QString location() const override { return file_; }

private:
    QSettings& settings();
    void lock();
    void keepModificationTimeRising();
    bool writable() const;

    QString folder_;
    QString file_;
    std::optional<QSettings> settings_;
    std::unique_ptr<QLockFile> lock_;
    bool lockGivenUp_ = false;
    QDateTime readVersion_;           // modification time of the file as begin() read it
    QHash<QString, QString> written_; // set since begin()
    QHash<QString, QString> unsaved_; // written in a round whose commit failed
    bool copyDue_ = false;            // keep the file as it was before it is next rewritten
};

} // namespace platform
