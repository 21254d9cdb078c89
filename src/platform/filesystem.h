// SPDX-License-Identifier: GPL-3.0-or-later
// The few file-system calls the game makes, so tests can point the program directory elsewhere.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// What a path names, after following links.
struct FileStatus {
    enum Kind { Missing, Regular, Other, Unreachable };
    Kind kind = Missing;
    qint64 size = 0; // of a regular file
    QString what;    // Other: what it is instead ("a directory"); Unreachable: why
};

struct FileRead {
    QByteArray bytes;
    QString error; // empty when the read succeeded
};

class FileSystem {
public:
    FileSystem() = default;
    Q_DISABLE_COPY_MOVE(FileSystem)
    virtual ~FileSystem() = default;
    virtual QString programDirectory() const = 0;
    // Never opens the path, so a pipe or a device cannot block or flood the caller.
    virtual FileStatus status(const QString& path) const = 0;
    // One read of the whole file; refuses a file larger than maxBytes, should it have grown since
    // its status was taken.
    virtual FileRead readAll(const QString& path, qint64 maxBytes) const = 0;
};

} // namespace platform
