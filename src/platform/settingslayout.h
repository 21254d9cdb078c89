// The layout of the per-user settings file in one place: the hall of fame's section and keys, and
// the game's own Window section beside it.
#pragma once

#include <QString>

namespace platform::settings {

// Quandril.conf, in the per-user configuration folder named after the game.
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
