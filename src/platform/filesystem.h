// The few file-system calls the game makes, so tests can point the program directory elsewhere.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

struct FileRead {
    QByteArray bytes;
    QString error; // empty when the read succeeded
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual QString programDirectory() const = 0;
    // True for a regular file (after following links); false for directories, devices and pipes.
    virtual bool isOrdinaryFile(const QString& path) const = 0;
    // One read of the whole file; refuses files larger than maxBytes.
    virtual FileRead readAll(const QString& path, qint64 maxBytes) const = 0;
};

class QtFileSystem : public FileSystem {
public:
    QString programDirectory() const override;
    bool isOrdinaryFile(const QString& path) const override;
    FileRead readAll(const QString& path, qint64 maxBytes) const override;
};

} // namespace platform
