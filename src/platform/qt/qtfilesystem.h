// SPDX-License-Identifier: GPL-3.0-or-later
// The file system as the running game sees it.
#pragma once

#include "platform/filesystem.h"

#include <sys/types.h>

namespace platform {

// What a path that is not a regular file names instead, for a message: "a directory".
QString fileKind(mode_t mode);

class QtFileSystem : public FileSystem {
public:
    QString programDirectory() const override;
    FileStatus status(const QString& path) const override;
    FileRead readAll(const QString& path, qint64 maxBytes) const override;
};

} // namespace platform
