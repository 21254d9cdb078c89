// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own calls, where Qt's would open a pipe, follow a link to a device, or overlook a
// full disk.
#include "safefile.h"

#include "platform/qt/qtfilesystem.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Found refused(const QString& cause) {
    return {Found::Refused, {}, 0, cause, {}};
}

bool isThere(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// 0, or why from could not take to's name without replacing what is there.
int renameKeepingOthers(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    // A file system that cannot rename so: link() never replaces either.
    if ((errno != EINVAL && errno != ENOSYS) || ::link(source.constData(), target.constData()) != 0)
        return errno;
    ::unlink(source.constData());
    return 0;
}

} // namespace

Found judge(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const QString shown = QFileInfo(path).fileName();
    struct stat own {};
    if (::lstat(name.constData(), &own) != 0)
        // A folder missing on the way is made, or fails, when the file is written.
        return errno == ENOENT || errno == ENOTDIR
                   ? Found()
                   : refused(shown + QStringLiteral(" cannot be reached: ") + errorText(errno));
    const bool link = S_ISLNK(own.st_mode);
    struct stat target = own;
    if (link && ::stat(name.constData(), &target) != 0)
        return refused(errno == ENOENT || errno == ENOTDIR
                           ? shown + QStringLiteral(" is a link to nothing")
                           : shown + QStringLiteral(" cannot be reached: ") + errorText(errno));
    if (!S_ISREG(target.st_mode))
        return refused(shown + (link ? QStringLiteral(" is a link to ") : QStringLiteral(" is ")) +
                       fileKind(target.st_mode));
    return {Found::File,
            link ? QFileInfo(path).canonicalFilePath() : path,
            qint64(target.st_size),
            {},
            {qint64(target.st_dev), qint64(target.st_ino),
             qint64(target.st_mtim.tv_sec) * 1000000000 + target.st_mtim.tv_nsec}};
}

QString writeTrouble(const QString& folder, const QString& fallback) {
    // A new file is made in the folder and renamed over the old one: a folder that takes no writes
    // is the cause to name first.
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return fallback;
    return errno == EROFS                      ? QStringLiteral("its disk is read-only")
           : errno == EACCES || errno == EPERM ? QStringLiteral("its folder is read-only")
                                               : fallback;
}

QString writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const QFileInfo info(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeTrouble(info.absolutePath(),
                            info.exists() && !info.isWritable()
                                ? info.fileName() + QStringLiteral(" is read-only")
                                : file.errorString());
    // Unbuffered, and a short count written on, so that a full disk shows in the write that fails
    // rather than in a flush whose failure QSaveFile overlooks; and QSaveFile does not say when its
    // sync fails.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 wrote = file.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return file.errorString();
        done += wrote;
    }
    if (::fsync(file.handle()) != 0 && errno != EINVAL)
        return errorText(errno);
    return file.commit() ? QString() : file.errorString();
}

QString moveAside(const QString& path, const QString& suffix, QString& why,
                  const QStringList& sides) {
    for (int n = 1; n <= 1000; ++n) {
        const QString copy = path + suffix + (n == 1 ? QString() : u'.' + QString::number(n));
        if (isThere(copy) || std::any_of(sides.begin(), sides.end(),
                                         [&](const QString& side) { return isThere(copy + side); }))
            continue;
        // The files beside it first, so that a file begun at path never meets the old one's.
        for (const QString& side : sides)
            renameKeepingOthers(path + side, copy + side);
        const int error = renameKeepingOthers(path, copy);
        if (error != EEXIST) {
            why = error == 0 ? QString() : errorText(error);
            return error == 0 ? QFileInfo(copy).fileName() : QString();
        }
    }
    why = QStringLiteral("a thousand earlier copies stand in its way");
    return {};
}

Lock::~Lock() {
    if (fd_ >= 0)
        ::close(fd_);
}

QString Lock::take(const QString& path, QDeadlineTimer deadline) {
    const QString name = QFileInfo(path).fileName();
    for (;;) {
        // Read-only is enough to lock, so that one another user made locks for everyone; judged
        // once open, and never blocking, so that a pipe in its place cannot hold the game.
        const int fd =
            ::open(QFile::encodeName(path).constData(),
                   O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0644);
        struct stat opened {};
        if (fd < 0 && errno != EISDIR && errno != ELOOP)
            return writeTrouble(QFileInfo(path).absolutePath(),
                                name + QStringLiteral(" cannot be made: ") + errorText(errno));
        if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            ::lstat(QFile::encodeName(path).constData(), &opened);
            return name + QStringLiteral(" is ") +
                   (S_ISLNK(opened.st_mode) ? QStringLiteral("a link") : fileKind(opened.st_mode));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return {};
        }
        ::close(fd);
        if (deadline.hasExpired())
            return QStringLiteral("another game holds ") + name;
        QThread::msleep(10);
    }
}

} // namespace platform::files
