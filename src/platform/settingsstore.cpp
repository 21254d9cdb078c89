// The hall of fame in QSettings, guarded by a lock file so that two running games never lose
// each other's entries.
#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

namespace {
const QString kSection = QStringLiteral("HiScores/");
// Long enough for any other game to finish its read, rank and write; short enough never to hang.
constexpr int kLockWaitMs = 10000;
} // namespace

QtSettingsStore::QtSettingsStore()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
              QStringLiteral("/Quandril")) {}

QtSettingsStore::~QtSettingsStore() = default;

QSettings& QtSettingsStore::settings() {
    // Made on first use, which begin() does under the lock: QSettings reads the file as it is
    // made, and a read racing another game's write can pair old contents with the new file's
    // size and time, after which QSettings would never read it again.
    if (!settings_) {
        settings_.emplace(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quandril"),
                          QStringLiteral("Quandril"));
    }
    return *settings_;
}

QString QtSettingsStore::value(const QString& key) {
    const QVariant stored = settings().value(kSection + key);
    // A hand-edited value with bare commas reads back as a list; keep its text rather than lose it.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QStringLiteral(", "));
    return stored.toString();
}

void QtSettingsStore::setValue(const QString& key, const QString& value) {
    settings().setValue(kSection + key, value);
    changed_ = true;
}

void QtSettingsStore::begin() {
    // QSettings keeps its own lock file while it writes, so ours needs a name of its own.
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(folder_ + QStringLiteral("/Quandril.hiscores.lock"));
    // Without the lock (an unwritable folder, or a game stuck holding it) carry on regardless:
    // the write then fails and is reported, or at worst races another game.
    if (!lock_->tryLock(kLockWaitMs))
        lock_.reset();
    // QSettings keeps the first error it meets for good; start every round from a clean slate.
    if (settings_ && settings_->status() != QSettings::NoError)
        settings_.reset();
    settings().sync();    // read what other games wrote since
    settings().allKeys(); // QSettings parses lazily; have it meet any unreadable line now
    // Remembered until the file is rewritten: a fresh QSettings may reuse Qt's cached reading of
    // the file and report no error at all.
    unparsed_ = unparsed_ || settings().status() == QSettings::FormatError;
    readVersion_ = QFileInfo(settings().fileName()).lastModified();
    changed_ = false;
}

bool QtSettingsStore::commit() {
    // Rewriting keeps only what QSettings could parse, so first keep the file as it was.
    if (unparsed_ && changed_) {
        const QString backup = settings().fileName() + QStringLiteral(".unparsable");
        QFile::remove(backup);
        QFile::copy(settings().fileName(), backup);
    }
    settings().sync();
    // A file that could not be fully parsed goes on reporting so even once it has been
    // rewritten, and that report hides a failed write: then judge by whether it can be written.
    const QSettings::Status status = settings().status();
    const bool saved =
        status == QSettings::NoError || (status == QSettings::FormatError && writable());
    if (saved && changed_) {
        keepModificationTimeRising();
        unparsed_ = false;
    }
    lock_.reset();
    return saved;
}

void QtSettingsStore::keepModificationTimeRising() {
    // QSettings rereads the file only when its size or its modification time (to the
    // millisecond) differs from what it read last. Two writes within one millisecond could
    // leave another game holding a stale table of the same size, so every write moves the time
    // on from the version it replaced.
    const QString path = settings().fileName();
    if (!readVersion_.isValid() || QFileInfo(path).lastModified() > readVersion_)
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(readVersion_.addMSecs(1), QFileDevice::FileModificationTime);
}

bool QtSettingsStore::writable() const {
    const QFileInfo file(settings_->fileName());
    return QFileInfo(file.absolutePath()).isWritable() && (!file.exists() || file.isWritable());
}

QString QtSettingsStore::location() const {
    return settings_ ? settings_->fileName() : folder_ + QStringLiteral("/Quandril.conf");
}

} // namespace platform
