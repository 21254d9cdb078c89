// SPDX-License-Identifier: GPL-3.0-or-later
// The hall-of-fame file's text, written in the shape Qt's settings reader parses back exactly.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringView>

namespace platform {

// value escaped for the right-hand side of a key=value line: QSettings reads it back as exactly
// the same text, whatever characters it holds.
QByteArray iniValue(QStringView value);

// "[section]", then one key=value line per entry, in key order. Section and keys are plain letters
// and digits, as the game's are, and are written as they stand.
QByteArray iniSection(const QString& section, const QMap<QString, QString>& values);

} // namespace platform
