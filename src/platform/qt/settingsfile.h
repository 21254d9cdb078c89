// What stands where the settings file goes, found without opening it.
#pragma once

#include <QString>

namespace platform {

struct SettingsPath {
    enum Kind { Missing, Regular, Refused };
    Kind kind = Missing;
    QString file; // Regular: the file to read and replace, the path or the file its link leads to
    qint64 size = 0;
    QString cause; // Refused: why it is neither read nor replaced
};

// Looks with lstat() and stat() alone, so that a pipe or a device is never opened; a link is
// followed to a regular file and to nothing else. name is the path as the cause names it.
SettingsPath inspectSettingsPath(const QString& path, const QString& name);

} // namespace platform
