// The file system as the running game sees it.
#pragma once

#include "platform/filesystem.h"

namespace platform {

class QtFileSystem : public FileSystem {
public:
    QString programDirectory() const override;
    FileStatus status(const QString& path) const override;
    FileRead readAll(const QString& path, qint64 maxBytes) const override;
};

} // namespace platform
