// SPDX-License-Identifier: GPL-3.0-or-later
// The player's files on a thread of their own: every read and write is done there, what could
// not be written is kept and tried again until it is, and the window waits a moment at most.
#pragma once

#include "platform/qt/recordfile.h"
#include "platform/qt/settingsfile.h"
#include "platform/storage.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <array>
#include <atomic>
#include <optional>

class QTimer;

namespace platform {

class Clock;

class FileStorage final : public Storage {
    Q_OBJECT
public:
    // The folders of Quandril.conf and of record.sqlite, "" where none is known; clock is read on
    // the storage's thread, and outlives the storage.
    FileStorage(QString settingsFolder, QString recordFolder, const Clock& clock);
    ~FileStorage() override; // closes it, unless closed
    Q_DISABLE_COPY_MOVE(FileStorage)

    // The longest the window waits for a read; the longest a try waits for another game's lock or
    // another program's hold on the record; the pause between tries; and the longest the end of a
    // run waits for what is left.
    static constexpr int kReadWaitMs = 40;
    static constexpr int kHoldWaitMs = 1000;
    static constexpr int kRetryMs = 3000;
    static constexpr int kCloseWaitMs = 3000;

    platform::Settings settings() override;
    void change(const SettingsChange& change) override;
    void record(const record::RecordedDeal& deal) override;
    void readRecord() override;

    // Writes everything not yet written, trying again while another game or program holds a file,
    // until ms have passed; true when nothing is left.
    bool flush(int ms);
    // The same, then ends its thread, at the end of a run.
    bool close(int ms = kCloseWaitMs);

private:
    // On the storage's thread.
    void onThread(std::function<void()> work);
    void readSettings();
    void saveAll();
    void sendRecord(bool evenWhenEmpty);
    void report(Failure::File file, const files::Outcome& outcome, bool done);

    std::array<QString, 2> folders_; // by Failure::File
    const Clock& clock_;
    SettingsFile settingsFile_;
    RecordFile recordFile_;
    QThread thread_;
    QObject* worker_;                               // on thread_, where the files are used
    QTimer* retry_;                                 // on thread_
    std::array<std::optional<QString>, 2> failing_; // on thread_: the cause each file is told for
    std::atomic<bool> stopping_ = false;

    QMutex mutex_; // over what follows, shared by both threads and never held over a file
    QWaitCondition done_;
    Settings known_;                    // as the file held them when last read or written
    QList<SettingsChange> changes_;     // not yet written, oldest first
    QList<record::RecordedDeal> deals_; // not yet written, oldest first
    quint64 reads_ = 0;                 // of the settings, and writes
    quint64 flushes_ = 0;
    bool held_ = false; // the last try found a file held by another game or program
};

} // namespace platform
