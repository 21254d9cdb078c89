// The hall of fame in QSettings, guarded by a lock file so that two running games never lose
// each other's entries.
#include "qtsettingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <tuple>

namespace platform {

namespace {
const QString kSection = QStringLiteral("HiScores/");
} // namespace

QtSettingsStore::QtSettingsStore(QString folder)
    : folder_(std::move(folder))
    , file_(folder_ + QStringLiteral("/Quandril.conf")) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::defaultFolder() {
    // Where QSettings keeps the native per-user settings of the application "Quandril".
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quandril");
}

QSettings& QtSettingsStore::settings() {
    // Made on first use, which begin() does under the lock: QSettings reads the file as it is
    // made, and a read racing another game's write can pair old contents with the new file's
    // size and time, after which QSettings would never read it again.
    if (!settings_)
        settings_.emplace(file_, QSettings::IniFormat);
    return *settings_;
}

QString QtSettingsStore::value(const QString& key) {
    if (const auto it = written_.constFind(key); it != written_.cend())
        return *it;
    if (const auto it = unsaved_.constFind(key); it != unsaved_.cend())
        return *it;
    const QVariant stored = settings().value(kSection + key);
    // A hand-edited value with bare commas reads back as a list; keep its text rather than lose it.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QStringLiteral(", "));
    return stored.toString();
}

void QtSettingsStore::setValue(const QString& key, const QString& value) {
    settings().setValue(kSection + key, value);
    written_.insert(key, value);
}

void QtSettingsStore::lock() {
    if (lockGivenUp_)
        return;
    lock_ = std::make_unique<QLockFile>(folder_ + QStringLiteral("/Quandril.hiscores.lock"));
    if (lock_->tryLock(kLockWaitMs))
        return;
    // An unwritable folder fails at once, and so will the write, which is reported. A lock still
    // held after the wait will not be freed: stop waiting for it for the rest of the run.
    if (lock_->error() == QLockFile::LockFailedError)
        lockGivenUp_ = true;
    lock_.reset();
}

void QtSettingsStore::begin() {
    // QSettings keeps its own lock file while it writes, so ours needs a name of its own.
    QDir().mkpath(folder_);
    lock();
    if (readRaced_) {
        // An earlier read without the lock met another game's write half way, and QSettings may
        // hold the old contents under the new file's time. Moving the time on makes it read
        // the file again; the lock keeps anyone else from writing meanwhile.
        moveModificationTimeOn(QFileInfo(file_).lastModified());
        readRaced_ = false;
    }
    read();
}

void QtSettingsStore::beginReading() {
    // What the file was before and after the read: any write between the two shows as a change,
    // since every write moves its time on.
    const auto stamp = [this] {
        const QFileInfo info(file_);
        return std::tuple(info.exists(), info.size(), info.lastModified());
    };
    const auto before = stamp();
    read();
    readRaced_ = readRaced_ || stamp() != before;
}

void QtSettingsStore::read() {
    // QSettings keeps the first error it meets for good; start every round from a clean slate.
    if (settings_ && settings_->status() != QSettings::NoError)
        settings_.reset();
    settings().sync();    // read what other games wrote since
    settings().allKeys(); // QSettings parses lazily; have it meet any unreadable line now
    // Rewriting keeps only what QSettings could parse. Remembered until the file is rewritten: a
    // fresh QSettings may reuse Qt's cached reading of the file and report no error at all.
    copyDue_ = copyDue_ || settings().status() == QSettings::FormatError;
    readVersion_ = QFileInfo(file_).lastModified();
    written_.clear();
}

void QtSettingsStore::keepCopyBeforeWriting() {
    copyDue_ = true;
}

bool QtSettingsStore::commit() {
    const bool changed = !written_.isEmpty();
    if (copyDue_ && changed) {
        const QString backup = file_ + QStringLiteral(".unparsable");
        QFile::remove(backup);
        QFile::copy(file_, backup);
    }
    settings().sync();
    // A file that could not be fully parsed goes on reporting so even once it has been
    // rewritten, and that report hides a failed write: then judge by whether it can be written.
    const QSettings::Status status = settings().status();
    const bool saved =
        status == QSettings::NoError || (status == QSettings::FormatError && writable());
    if (saved && changed) {
        keepModificationTimeRising();
        copyDue_ = false;
        for (auto it = written_.cbegin(); it != written_.cend(); ++it)
            unsaved_.remove(it.key());
    } else if (!saved) {
        // QSettings forgets them once it is remade; the game must not.
        unsaved_.insert(written_);
    }
    written_.clear();
    lock_.reset();
    return saved;
}

void QtSettingsStore::keepModificationTimeRising() {
    // QSettings rereads the file only when its size or its modification time (to the
    // millisecond) differs from what it read last. Two writes within one millisecond could
    // leave another game holding a stale table of the same size, so every write moves the time
    // on from the version it replaced.
    if (!readVersion_.isValid() || QFileInfo(file_).lastModified() > readVersion_)
        return;
    moveModificationTimeOn(readVersion_);
}

void QtSettingsStore::moveModificationTimeOn(const QDateTime& from) const {
    QFile file(file_);
    if (from.isValid() && file.open(QIODevice::ReadWrite))
        file.setFileTime(from.addMSecs(1), QFileDevice::FileModificationTime);
}

bool QtSettingsStore::writable() const {
    const QFileInfo file(file_);
    return QFileInfo(file.absolutePath()).isWritable() && (!file.exists() || file.isWritable());
}

} // namespace platform
