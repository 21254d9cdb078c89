// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the per-user settings file in one place: the hall of fame's section and keys, and
// the game's own Window section beside it.
#pragma once

#include <QDir>
#include <QString>

namespace platform::settings {

// The folder named after the game in the per-user configuration folder. A relative
// XDG_CONFIG_HOME is to be ignored, as the desktop's rules say; "" when HOME is not absolute
// either.
inline QString folder(const QString& xdgConfigHome, const QString& home) {
    if (QDir::isAbsolutePath(xdgConfigHome))
        return QDir::cleanPath(xdgConfigHome + QStringLiteral("/Quandril"));
    if (QDir::isAbsolutePath(home))
        return QDir::cleanPath(home + QStringLiteral("/.config/Quandril"));
    return {};
}

// Quandril.conf, in that folder.
inline QString fileName() {
    return QStringLiteral("Quandril.conf");
}

// The hall of fame; a store names its keys bare ("Name01").
inline QString hallOfFameSection() {
    return QStringLiteral("HiScores");
}

// "Name01" to "Name10" and "Score01" to "Score10": a place's keys, the place in two digits.
inline QString nameKey(int place) {
    return QStringLiteral("Name%1").arg(place, 2, 10, QLatin1Char('0'));
}
inline QString scoreKey(int place) {
    return QStringLiteral("Score%1").arg(place, 2, 10, QLatin1Char('0'));
}

// The size the window was left at; a store names these keys with their section
// ("Window/Width").
inline QString windowSection() {
    return QStringLiteral("Window");
}
inline QString windowWidthKey() {
    return QStringLiteral("Window/Width");
}
inline QString windowHeightKey() {
    return QStringLiteral("Window/Height");
}
inline QString windowMaximisedKey() {
    return QStringLiteral("Window/Maximized");
}

} // namespace platform::settings
