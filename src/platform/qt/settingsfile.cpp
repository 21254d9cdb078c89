// Telling a settings file from whatever else may stand in its place.
#include "settingsfile.h"

#include "platform/qt/qtfilesystem.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace platform {

namespace {

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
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

} // namespace platform
