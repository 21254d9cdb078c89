// Reading and writing the hall of fame in the settings store.
#pragma once

#include "halloffame/ranking.h"

namespace platform {
class SettingsStore;
}

namespace halloffame {

QString nameKey(int place);
QString scoreKey(int place);

Table readTable(platform::SettingsStore& store);

// The table as it is now, with whatever other running games wrote since we last looked.
Table currentTable(platform::SettingsStore& store);

// Writes all twenty values, place 1 first, each name before its score.
void writeTable(platform::SettingsStore& store, const Table& table);

// Creates the default table when no name is stored at place 1, keeping a copy of the file first
// when it still holds other places. False when it could not be saved.
bool ensureDefaultTable(platform::SettingsStore& store);

// Ranks a new entry into the stored table and saves it, with other games held off from reading
// to writing. False when it could not be saved.
bool enterScore(platform::SettingsStore& store, int score, const QString& name);

} // namespace halloffame
