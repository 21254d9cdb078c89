// SPDX-License-Identifier: GPL-3.0-or-later
// One thread for the player's files, one queue of what is not yet written, one way of telling
// what went wrong.
#include "filestorage.h"

#include "platform/clock.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>

namespace platform {

FileStorage::FileStorage(QString settingsFolder, QString recordFolder, const Clock& clock)
    : folders_{settingsFolder, recordFolder}
    , clock_(clock)
    , settingsFile_(std::move(settingsFolder))
    , recordFile_(std::move(recordFolder))
    , worker_(new QObject)
    , retry_(new QTimer(worker_)) {
    thread_.setObjectName(QStringLiteral("storage"));
    retry_->setSingleShot(true);
    retry_->setInterval(kRetryMs);
    QObject::connect(retry_, &QTimer::timeout, worker_, [this] { saveAll(); });
    worker_->moveToThread(&thread_);
    thread_.start(QThread::LowPriority);
    // Read at once, so that the window's first look finds it done.
    onThread([this] { readSettings(); });
}

FileStorage::~FileStorage() {
    close();
    delete worker_;
}

bool FileStorage::close(int ms) {
    if (thread_.isRunning()) {
        flush(ms);
        // Nothing more is begun; a try under way waits kHoldWaitMs at most.
        stopping_ = true;
        onThread([this] {
            retry_->stop();
            thread_.quit();
        });
        thread_.wait();
    }
    return changes_.isEmpty() && deals_.isEmpty();
}

void FileStorage::onThread(std::function<void()> work) {
    QMetaObject::invokeMethod(worker_, std::move(work), Qt::QueuedConnection);
}

Settings FileStorage::settings() {
    QMutexLocker lock(&mutex_);
    const quint64 before = reads_;
    onThread([this] { readSettings(); });
    const QDeadlineTimer deadline(kReadWaitMs);
    while (reads_ == before && done_.wait(&mutex_, deadline)) {
    }
    Settings settings = known_;
    for (const SettingsChange& change : std::as_const(changes_))
        change(settings);
    return settings;
}

void FileStorage::change(const SettingsChange& change) {
    {
        const QMutexLocker lock(&mutex_);
        changes_ << change;
    }
    onThread([this] { saveAll(); });
}

void FileStorage::record(const record::RecordedDeal& deal) {
    {
        const QMutexLocker lock(&mutex_);
        deals_ << deal;
    }
    // Counted whether or not it could be written: it is kept for this run.
    onThread([this] {
        saveAll();
        sendRecord(true);
    });
}

void FileStorage::readRecord() {
    onThread([this] { sendRecord(false); });
}

bool FileStorage::flush(int ms) {
    const QDeadlineTimer deadline(ms);
    QMutexLocker lock(&mutex_);
    for (;;) {
        // Done once everything asked before it is done too.
        const quint64 before = flushes_;
        onThread([this] {
            saveAll();
            const QMutexLocker done(&mutex_);
            ++flushes_;
            done_.wakeAll();
        });
        while (flushes_ == before && done_.wait(&mutex_, deadline)) {
        }
        const bool left = !changes_.isEmpty() || !deals_.isEmpty();
        // Waiting mends nothing but a file another program holds; a try that failed at once is
        // not repeated at once.
        if (!left || !held_ || deadline.hasExpired())
            return !left;
        done_.wait(&mutex_, QDeadlineTimer(std::min<qint64>(100, deadline.remainingTime())));
    }
}

void FileStorage::readSettings() {
    std::optional<Settings> values;
    const files::Outcome read = settingsFile_.read(values);
    QMutexLocker lock(&mutex_);
    known_ = values.value_or(known_);
    ++reads_;
    done_.wakeAll();
    // A read says nothing of changes still to be written.
    const bool pending = !changes_.isEmpty();
    lock.unlock();
    if (!read.cause.isEmpty() || !pending)
        report(Failure::SettingsFile, read, !pending);
}

void FileStorage::saveAll() {
    if (stopping_)
        return;
    QMutexLocker lock(&mutex_);
    const QList<SettingsChange> changes = changes_;
    QList<record::RecordedDeal> deals = deals_;
    const Settings known = known_;
    lock.unlock();
    std::optional<Settings> values;
    const files::Outcome settings =
        changes.isEmpty() ? files::Outcome()
                          : settingsFile_.save(changes, known, QDeadlineTimer(kHoldWaitMs), values);
    const qsizetype tried = deals.size();
    const files::Outcome record =
        deals.isEmpty() ? files::Outcome() : recordFile_.save(deals, QDeadlineTimer(kHoldWaitMs));
    lock.relock();
    known_ = values.value_or(known_);
    if (settings.cause.isEmpty())
        changes_.remove(0, changes.size());
    // Those not written stay first, ahead of any added meanwhile.
    deals_ = deals + deals_.mid(tried);
    held_ = settings.held || record.held;
    ++reads_;
    done_.wakeAll();
    lock.unlock();
    if (!changes.isEmpty())
        report(Failure::SettingsFile, settings, settings.cause.isEmpty());
    if (tried > 0)
        report(Failure::RecordFile, record, deals.isEmpty());
    if (!settings.cause.isEmpty() || !deals.isEmpty())
        retry_->start();
}

void FileStorage::sendRecord(bool evenWhenEmpty) {
    QList<record::PlayedDeal> deals;
    const files::Outcome read = recordFile_.read(deals, QDeadlineTimer(kHoldWaitMs));
    QMutexLocker lock(&mutex_);
    for (const record::RecordedDeal& deal : std::as_const(deals_))
        deals << record::playedDeal(deal);
    const bool pending = !deals_.isEmpty();
    lock.unlock();
    if (!read.cause.isEmpty() || !pending)
        report(Failure::RecordFile, read, !pending);
    const record::Record built = record::buildRecord(deals, clock_.now().date());
    if (evenWhenEmpty || built.deals > 0)
        QMetaObject::invokeMethod(
            this, [this, built] { emit recordRead(built); }, Qt::QueuedConnection);
}

void FileStorage::report(Failure::File file, const files::Outcome& outcome, bool done) {
    const auto tell = [this](const Failure& failure) {
        QMetaObject::invokeMethod(
            this, [this, failure] { emit failed(failure); }, Qt::QueuedConnection);
    };
    if (!outcome.setAside.isEmpty())
        tell({file, Failure::SetAside, folders_[file], outcome.setAsideCause, outcome.setAside});
    // Told as it begins, and again when its cause is another; its end once all is written.
    if (!outcome.cause.isEmpty() && failing_[file] != outcome.cause) {
        failing_[file] = outcome.cause;
        tell({file, outcome.kind, folders_[file], outcome.cause, {}});
    } else if (outcome.cause.isEmpty() && done && failing_[file]) {
        failing_[file].reset();
        QMetaObject::invokeMethod(
            this, [this, file] { emit recovered(file); }, Qt::QueuedConnection);
    }
}

} // namespace platform
