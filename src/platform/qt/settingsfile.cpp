// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a settings file from whatever else may stand in its place.
#include "settingsfile.h"

#include "platform/qt/qtfilesystem.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Different contents never share a copy: a name taken by other bytes passes to the next.
constexpr int kCopyNames = 9;

// Renames from to to, unless something is at to already; 0 or the error.
int renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot rename so: link() never replaces either.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

bool holds(const QString& path, const QByteArray& bytes) {
    const FileRead there = readWithoutWaiting(path, bytes.size());
    return there.error.isEmpty() && there.bytes == bytes;
}

} // namespace

SettingsPath inspectSettingsPath(const QString& path, const QString& name) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(encoded.constData(), &own) != 0) {
        // A folder missing on the way is made, or fails, when the file is written.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return {SettingsPath::Refused,
                {},
                0,
                name + QStringLiteral(" cannot be reached: ") + errorText(errno)};
    }
    if (S_ISREG(own.st_mode))
        return {SettingsPath::Regular, path, qint64(own.st_size), {}};
    if (!S_ISLNK(own.st_mode))
        return {
            SettingsPath::Refused, {}, 0, name + QStringLiteral(" is ") + fileKind(own.st_mode)};

    // A link, kept in a folder of dotfiles for instance: the file it leads to is the one to read
    // and replace, and the link stays.
    struct stat target {};
    if (::stat(encoded.constData(), &target) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {SettingsPath::Refused, {}, 0, name + QStringLiteral(" is a link to nothing")};
        return {SettingsPath::Refused,
                {},
                0,
                name + QStringLiteral(" cannot be reached: ") + errorText(errno)};
    }
    if (!S_ISREG(target.st_mode)) {
        return {SettingsPath::Refused,
                {},
                0,
                name + QStringLiteral(" is a link to ") + fileKind(target.st_mode)};
    }
    return {SettingsPath::Regular, QFileInfo(path).canonicalFilePath(), qint64(target.st_size), {}};
}

FileRead readWithoutWaiting(const QString& path, qint64 maxBytes) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {{}, errorText(errno)};
    FileRead read;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        read.error = errorText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        read.error = QStringLiteral("it is ") + fileKind(info.st_mode);
    } else if (info.st_size > maxBytes) {
        read.error = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
    } else {
        // One byte more than the file held, to see it end even if it has grown.
        read.bytes.resize(qsizetype(info.st_size) + 1);
        qsizetype got = 0;
        while (got < read.bytes.size()) {
            const ssize_t n =
                ::read(fd, read.bytes.data() + got, std::size_t(read.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n < 0)
                    read.error = errorText(errno);
                break;
            }
            got += n;
        }
        read.bytes.truncate(got);
        if (got > maxBytes)
            read.error = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
    }
    ::close(fd);
    if (!read.error.isEmpty())
        read.bytes.clear();
    return read;
}

QString keepCopy(const QString& path, const QByteArray& bytes) {
    const QString name =
        path + QStringLiteral(".kept-") +
        QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12));
    const auto nameOf = [&name](int n) { return n == 1 ? name : name + u'-' + QString::number(n); };
    for (int n = 1; n <= kCopyNames && QFileInfo::exists(nameOf(n)); ++n) {
        if (holds(nameOf(n), bytes))
            return {};
    }
    // Written whole and synced beside it first, so that a copy is never found half made.
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return temporary.errorString();
    // A short count is written on, so that the write that fails says why.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 wrote = temporary.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return temporary.errorString();
        done += wrote;
    }
    if (!temporary.flush())
        return temporary.errorString();
    if (::fsync(temporary.handle()) != 0)
        return errorText(errno);
    const QByteArray from = QFile::encodeName(temporary.fileName());
    for (int n = 1; n <= kCopyNames; ++n) {
        const int error = renameWithoutReplacing(from, QFile::encodeName(nameOf(n)));
        if (error == 0) {
            temporary.setAutoRemove(false);
            return {};
        }
        if (error != EEXIST)
            return errorText(error);
        if (holds(nameOf(n), bytes)) // another game kept the same just now
            return {};
    }
    return QStringLiteral("%1 other copies stand in its way").arg(kCopyNames);
}

QString moveAside(const QString& path, QString& copy) {
    const QString name = path + QStringLiteral(".too-big");
    for (int n = 1; n <= kCopyNames; ++n) {
        copy = n == 1 ? name : name + u'-' + QString::number(n);
        const int error = renameWithoutReplacing(QFile::encodeName(path), QFile::encodeName(copy));
        if (error == 0)
            return {};
        if (error != EEXIST)
            return errorText(error);
    }
    copy.clear();
    return QStringLiteral("%1 earlier ones stand in its way").arg(kCopyNames);
}

} // namespace platform
