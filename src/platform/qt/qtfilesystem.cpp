// SPDX-License-Identifier: GPL-3.0-or-later
// File-system calls over QFile, and stat() for what a path names.
#include "qtfilesystem.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace platform {

namespace {
// Asks the kernel for every page of a fresh buffer at once, rather than one fault per page as
// the read fills it; a kernel that cannot leaves the faults to happen as before.
void prefault(QByteArray& buffer) {
    const auto page = static_cast<qsizetype>(::sysconf(_SC_PAGESIZE));
    char* const data = buffer.data();
    // madvise() takes whole pages: from the first page boundary inside the buffer, whole pages.
    const qsizetype skip = (page - qsizetype(reinterpret_cast<quintptr>(data) % page)) % page;
    const qsizetype whole = (buffer.size() - skip) / page * page;
    if (whole > 0)
        ::madvise(data + skip, static_cast<std::size_t>(whole), MADV_POPULATE_WRITE);
}

} // namespace

QString fileKind(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a directory");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a file");
}

QString QtFileSystem::programDirectory() const {
    // Qt resolves symbolic links here, so a launcher link elsewhere still finds the word list.
    return QCoreApplication::applicationDirPath();
}

FileStatus QtFileSystem::status(const QString& path) const {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // A dangling link is as missing as no file at all; a link loop or a folder that may not be
        // searched is another matter, and says so.
        if (errno == ENOENT || errno == ENOTDIR)
            return {FileStatus::Missing, 0, {}};
        return {FileStatus::Unreachable, 0, QString::fromLocal8Bit(std::strerror(errno))};
    }
    if (!S_ISREG(info.st_mode))
        return {FileStatus::Other, 0, fileKind(info.st_mode)};
    return {FileStatus::Regular, qint64(info.st_size), {}};
}

FileRead QtFileSystem::readAll(const QString& path, qint64 maxBytes) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    if (file.size() > maxBytes)
        return {{}, QStringLiteral("the file is larger than %1 bytes").arg(maxBytes)};
    QByteArray bytes(file.size(), Qt::Uninitialized);
    prefault(bytes);
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got < 0)
        return {{}, file.errorString()};
    bytes.truncate(got); // the file may have shrunk since its size was taken
    return {bytes, {}};
}

} // namespace platform
