// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's layout: where it is, and its sections, the hall of fame's keys bare
// ("Name01"), the window's with their section ("Window/Width").
#pragma once

#include <QDir>
#include <QString>

namespace platform::settings {

// The game's folder in the per-user configuration folder: a relative XDG_CONFIG_HOME is ignored,
// as the desktop's rules say; "" when HOME is not absolute either.
inline QString folder(const QString& xdgConfigHome, const QString& home) {
    if (QDir::isAbsolutePath(xdgConfigHome))
        return QDir::cleanPath(xdgConfigHome + QStringLiteral("/Quandril"));
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home + QStringLiteral("/.config/Quandril"))
                                      : QString();
}

inline QString fileName() {
    return QStringLiteral("Quandril.conf");
}
inline QString hallOfFameSection() {
    return QStringLiteral("HiScores");
}
inline QString windowSection() {
    return QStringLiteral("Window");
}
// "Name01" to "Name10" and "Score01" to "Score10": a place's keys, the place in two digits.
inline QString nameKey(int place) {
    return QStringLiteral("Name%1").arg(place, 2, 10, QLatin1Char('0'));
}
inline QString scoreKey(int place) {
    return QStringLiteral("Score%1").arg(place, 2, 10, QLatin1Char('0'));
}

} // namespace platform::settings
