// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame in the settings: ten places of a name and a score.
#pragma once

#include "halloffame/ranking.h"
#include "platform/storage.h"

namespace halloffame {

Table readTable(const platform::Settings& settings);

// Writes the default table when no name is stored at place 1. True when that throws away places
// still stored, which may be all a player has left.
bool ensureDefaultTable(platform::Settings& settings);

// Ranks a new entry into the stored table, writing all twenty values. True when a place stored
// with a score the ranking does not take as it stands loses its text.
bool enterScore(platform::Settings& settings, int score, const QString& name);

} // namespace halloffame
