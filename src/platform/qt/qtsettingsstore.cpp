// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame in Quandril.conf: read through QSettings, written whole through QSaveFile, and
// guarded by a lock file so that two running games never lose each other's entries.
#include "qtsettingsstore.h"

#include "platform/qt/initext.h"
#include "platform/qt/processenvironment.h"
#include "platform/qt/settingsfile.h"
#include "platform/settingslayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace platform {

namespace {

// Why a new file could not be made in place of target. QSaveFile names the file, in its own
// words and with its whole path; but the new file is made in the folder and renamed over the old
// one, so a folder that takes no writes is the cause to name first.
QString openTrouble(const QSaveFile& file, const QString& target) {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    if (::access(folder.constData(), W_OK) != 0) {
        if (errno == EROFS)
            return QStringLiteral("its disk is read-only");
        if (errno == EACCES || errno == EPERM)
            return QStringLiteral("its folder is read-only");
    }
    if (QFileInfo::exists(target) && ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        return QFileInfo(target).fileName() + QStringLiteral(" is read-only");
    return file.errorString();
}

// The game's two sections: the hall of fame's keys reach the store bare, the Window section's with
// the section's name ("Window/Width").
const QString kSection = settings::hallOfFameSection();
const QString kWindowSection = settings::windowSection();
const QString kNoFolder = QStringLiteral("neither XDG_CONFIG_HOME nor HOME is an absolute path");

bool isPlainKey(QStringView key) {
    return !key.isEmpty() && std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
}

// The store's name for a key of the file, as QSettings reads it ("HiScores/Name01" is "Name01",
// "Window/Width" stays as it is); empty for anything else, which is not the game's and is neither
// kept nor read again once the file has been copied.
QString ownKey(const QString& fileKey) {
    for (const QString& section : {kSection, kWindowSection}) {
        if (fileKey.size() > section.size() + 1 && fileKey.startsWith(section) &&
            fileKey.at(section.size()) == u'/' &&
            isPlainKey(QStringView(fileKey).mid(section.size() + 1)))
            return section == kSection ? fileKey.mid(section.size() + 1) : fileKey;
    }
    return {};
}

QString textOf(const QVariant& stored) {
    // A hand-edited value with bare commas reads back as a list; keep its text rather than lose it.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QStringLiteral(", "));
    return stored.toString();
}

// The whole file for these values: the hall of fame first, as the file has always begun; then
// the window's section, if any.
QByteArray fileText(const QMap<QString, QString>& values) {
    QMap<QString, QString> hiScores;
    QMap<QString, QString> window;
    const QString windowPrefix = kWindowSection + u'/';
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().startsWith(windowPrefix))
            window.insert(it.key().mid(windowPrefix.size()), it.value());
        else
            hiScores.insert(it.key(), it.value());
    }
    QByteArray text = iniSection(kSection, hiScores);
    if (!window.isEmpty())
        text += '\n' + iniSection(kWindowSection, window);
    return text;
}

// "4.0 MB", counted in 1024s as the word list's sizes are.
QString dataSize(qint64 bytes, int decimals = 1) {
    return QLocale::c().formattedDataSize(bytes, decimals, QLocale::DataSizeTraditionalFormat);
}

// Whether every byte written so far is on the disk. QSaveFile syncs before it renames, but does
// not say when that fails; a file left unfinished is never committed, so the file it would have
// replaced stays as it was.
bool synced(QSaveFile& file) {
    return ::fsync(file.handle()) == 0 || errno == EINVAL;
}

// The files are opened unbuffered, so that a full disk shows in the count written and not only in
// a flush whose failure QSaveFile overlooks. A short count is written on, so that the write that
// fails says why.
bool writeAll(QSaveFile& file, const char* data, qint64 size) {
    while (size > 0) {
        const qint64 wrote = file.write(data, size);
        if (wrote <= 0)
            return false;
        data += wrote;
        size -= wrote;
    }
    return true;
}

bool olderThan(const QFileInfo& file, int milliseconds) {
    return file.lastModified().msecsTo(QDateTime::currentDateTime()) > milliseconds;
}

} // namespace

QtSettingsStore::QtSettingsStore(QString folder)
    : folder_(std::move(folder))
    , file_(folder_ + u'/' + settings::fileName()) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::folderFor(const Environment& environment) {
    // Where QSettings keeps the native per-user settings of the application "Quandril", but for
    // a relative XDG_CONFIG_HOME, which Qt would take from the current folder.
    return settings::folder(environment.value(QStringLiteral("XDG_CONFIG_HOME")),
                            environment.value(QStringLiteral("HOME")));
}

QString QtSettingsStore::defaultFolder() {
    return folderFor(ProcessEnvironment());
}

QString QtSettingsStore::value(const QString& key) {
    if (const auto it = written_.constFind(key); it != written_.cend())
        return *it;
    if (const auto it = unsaved_.constFind(key); it != unsaved_.cend())
        return *it;
    if (!read_)
        read();
    return stored_.value(key);
}

void QtSettingsStore::setValue(const QString& key, const QString& value) {
    written_.insert(key, value);
}

void QtSettingsStore::lock() {
    if (lockGivenUp_)
        return;
    const QString path = folder_ + QStringLiteral("/Quandril.hiscores.lock");
    // Qt reads a lock it cannot take, and would wait on a pipe for ever; no game could ever free
    // anything but a file there.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        lockGivenUp_ = true;
        return;
    }
    removeRemovalLockDebris(path);
    lock_ = std::make_unique<QLockFile>(path);
    if (lock_->tryLock(0))
        return;
    if (lock_->error() == QLockFile::LockFailedError)
        takeOverHalfWrittenLock(*lock_, path);
    if (lock_->tryLock(kLockWaitMs))
        return;
    // An unwritable folder fails at once, and so will the write, which is reported. A lock still
    // held after the wait will not be freed: stop waiting for it for the rest of the run.
    if (lock_->error() == QLockFile::LockFailedError)
        lockGivenUp_ = true;
    lock_.reset();
}

void QtSettingsStore::takeOverHalfWrittenLock(QLockFile& lock, const QString& path) const {
    // Qt judges a lock it cannot read by its age alone, and waits far longer than we do. A game
    // holding the lock also holds a file lock on it, which removeStaleLockFile() respects.
    const QFileInfo file(path);
    qint64 pid = 0;
    QString host;
    QString application;
    if (file.isFile() && !lock.getLockInfo(&pid, &host, &application) &&
        olderThan(file, kHalfWrittenLockMs))
        lock.removeStaleLockFile();
}

void QtSettingsStore::removeRemovalLockDebris(const QString& lockPath) const {
    const QFileInfo lock(lockPath);
    const QFileInfoList debris = lock.dir().entryInfoList(
        {lock.fileName() + QStringLiteral(".rmlock*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : debris) {
        if (olderThan(file, kRemovalLockDebrisMs))
            QFile::remove(file.filePath());
    }
}

void QtSettingsStore::begin() {
    writing_ = true;
    if (!folder_.isEmpty()) {
        QDir().mkpath(folder_);
        lock();
    }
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
    // Still the file this game wrote last, which stored_ holds: parsing it again would cost as
    // much as the names are long, every time the hall of fame is shown.
    const QFileInfo file(file_);
    if (lastWritten_.isValid() && file.lastModified() == lastWritten_ &&
        file.size() == lastWrittenSize_) {
        readVersion_ = lastWritten_;
        readSize_ = lastWrittenSize_;
        written_.clear();
        return;
    }
    const bool changed = file.lastModified() != readVersion_ || file.size() != readSize_;
    const SettingsPath path = inspect();
    unreadable_ = path.kind == SettingsPath::Refused;
    if (unreadable_)
        trouble_ = path.cause;
    stored_.clear();
    if (path.kind == SettingsPath::Regular && path.size > kMaxBytes) {
        // Never parsed, which would take seconds and hundreds of megabytes; moved aside only in a
        // writing round, so that it is not a table another game has just written.
        if (writing_)
            moveAsideTooLarge(path.size);
    } else if (path.kind == SettingsPath::Regular) {
        parse();
    }
    // A copy asked for is due until the file is rewritten, or another game has rewritten it.
    copyDue_ = copyDue_ && !changed;
    const QFileInfo now(file_);
    readVersion_ = now.lastModified();
    readSize_ = now.size();
    written_.clear();
    read_ = true;
}

SettingsPath QtSettingsStore::inspect() const {
    // Only a file, or a link to one, is read or replaced: QSettings would wait on a pipe for ever,
    // and a write through a link to a device would put a file in its place.
    if (folder_.isEmpty())
        return {SettingsPath::Refused, {}, 0, kNoFolder};
    return inspectSettingsPath(file_, settings::fileName());
}

void QtSettingsStore::moveAsideTooLarge(qint64 size) {
    // The path itself, a link included: the new table begins as a file of the game's own.
    QString copy;
    const QString why = moveAside(file_, copy);
    if (why.isEmpty()) {
        movedAside_ = {size, QFileInfo(copy).fileName()};
        return;
    }
    unreadable_ = true;
    trouble_ =
        QStringLiteral("%1 is %2, larger than any hall of fame, and cannot be moved aside: %3")
            .arg(settings::fileName(), dataSize(size), why);
}

void QtSettingsStore::parse() {
    // QSettings keeps the first error it meets for good; start every round from a clean slate.
    // Made under the lock at the first begin(): QSettings reads the file as it is made, and a
    // read racing another game's write can pair old contents with the new file's size and time,
    // after which QSettings would never read it again.
    if (settings_ && settings_->status() != QSettings::NoError)
        settings_.reset();
    if (!settings_)
        settings_.emplace(file_, QSettings::IniFormat);
    settings_->sync(); // reads the file again when its size or time changed

    // The game's own keys holding text; a typed value ("@Rect(...)") is not the game's, and is
    // kept only in the copy made before the file is rewritten.
    for (const QString& key : settings_->allKeys()) {
        const QString own = ownKey(key);
        const QVariant value = settings_->value(key);
        if (!own.isEmpty() &&
            (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QStringList))
            stored_.insert(own, textOf(value));
    }
    if (settings_->status() == QSettings::AccessError) {
        unreadable_ = true;
        trouble_ = settings::fileName() + QStringLiteral(" cannot be read");
    }
}

void QtSettingsStore::keepCopyBeforeWriting() {
    copyDue_ = true;
}

bool QtSettingsStore::commit() {
    bool saved = true;
    if (!written_.isEmpty()) {
        saved = write();
        if (saved)
            unsaved_.clear(); // all of it is in the file now
        else
            unsaved_.insert(written_); // kept for this run, read back in place of the file's
    }
    written_.clear();
    lock_.reset();
    writing_ = false;
    return saved;
}

bool QtSettingsStore::write() {
    // What could not be read is not ours to replace.
    if (unreadable_)
        return false;
    // Checked again: something else may have been put in the file's place since it was read.
    const SettingsPath path = inspect();
    if (path.kind == SettingsPath::Refused) {
        trouble_ = path.cause;
        return false;
    }
    QMap<QString, QString> table = stored_;
    table.insert(unsaved_);
    table.insert(written_);
    const QByteArray text = fileText(table);
    if (text.size() > kMaxBytes) {
        trouble_ = QStringLiteral("it would take %1, more than the %2 the game reads back")
                       .arg(dataSize(text.size()), dataSize(kMaxBytes, 0));
        return false;
    }
    if (path.kind == SettingsPath::Regular && !keepWhatWouldBeLost(path.file))
        return false;
    const QString target = path.kind == SettingsPath::Regular ? path.file : file_;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        trouble_ = openTrouble(file, target);
        return false;
    }
    if (!writeAll(file, text.constData(), text.size())) {
        trouble_ = file.errorString();
        return false;
    }
    if (!synced(file)) {
        trouble_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!file.commit()) {
        trouble_ = file.errorString();
        return false;
    }
    trouble_.clear();
    stored_ = std::move(table);
    copyDue_ = false;
    keepModificationTimeRising();
    const QFileInfo written(file_);
    lastWritten_ = written.lastModified();
    lastWrittenSize_ = written.size();
    return true;
}

bool QtSettingsStore::keepWhatWouldBeLost(const QString& file) {
    // The file as the game would write what it read from it is all a rewrite keeps. Anything else
    // (comments, other sections, a key given twice, typed values, lines Qt cannot parse) is kept
    // in a copy first; and when no copy can be made, the file stays as it is.
    const FileRead old = readWithoutWaiting(file, kMaxBytes);
    QString why = old.error;
    if (why.isEmpty()) {
        if (old.bytes.isEmpty() || (!copyDue_ && old.bytes == fileText(stored_)))
            return true;
        why = keepCopy(file_, old.bytes);
        if (why.isEmpty())
            return true;
    }
    trouble_ = QStringLiteral("no copy of %1 could be kept: %2").arg(settings::fileName(), why);
    return false;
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
    // Set by name, not through an opened file: whatever stands there now is never opened.
    if (!from.isValid())
        return;
    const qint64 ms = from.toMSecsSinceEpoch() + 1;
    const std::array<timespec, 2> times{timespec{0, UTIME_OMIT},
                                        timespec{ms / 1000, (ms % 1000) * 1000000}};
    ::utimensat(AT_FDCWD, QFile::encodeName(file_).constData(), times.data(), 0);
}

} // namespace platform
