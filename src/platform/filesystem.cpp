// File-system calls over QFile and QFileInfo.
#include "filesystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace platform {

QString QtFileSystem::programDirectory() const {
    // Qt resolves symbolic links here, so a launcher link elsewhere still finds the word list.
    return QCoreApplication::applicationDirPath();
}

bool QtFileSystem::isOrdinaryFile(const QString& path) const {
    return QFileInfo(path).isFile();
}

FileRead QtFileSystem::readAll(const QString& path, qint64 maxBytes) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    const qint64 size = file.size();
    if (size > maxBytes)
        return {{}, QStringLiteral("the file is larger than %1 bytes").arg(maxBytes)};
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 got = file.read(bytes.data(), size);
    if (got < 0)
        return {{}, file.errorString()};
    bytes.truncate(got); // the file may have shrunk since its size was taken
    return {bytes, {}};
}

} // namespace platform
