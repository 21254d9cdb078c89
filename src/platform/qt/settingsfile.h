// SPDX-License-Identifier: GPL-3.0-or-later
// What stands where the settings file goes, found without opening it; and the file's bytes, and
// copies of them, read and written without waiting on anything else in its place.
#pragma once

#include "platform/filesystem.h"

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

// The whole of a regular file, refused when larger than maxBytes. Opened without waiting, so that
// a pipe put in its place since it was inspected cannot hold the game.
FileRead readWithoutWaiting(const QString& path, qint64 maxBytes);

// Keeps bytes in a new file beside path, named after their hash
// ("Quandril.conf.kept-0123456789ab"), unless a copy there holds them already; never replaces
// another file. "" or why it could not.
QString keepCopy(const QString& path, const QByteArray& bytes);

// Renames path to the first free one of path.too-big, path.too-big-2 ..., never replacing another
// file; a rename needs no room. Sets copy to where it went; "" or why it could not.
QString moveAside(const QString& path, QString& copy);

} // namespace platform
