// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the hall of fame's twenty values.
#include "store.h"

#include "platform/settingslayout.h"

#include <algorithm>

namespace halloffame {

namespace {

using platform::settings::nameKey;
using platform::settings::scoreKey;

// All twenty values, place 1 first, each name before its score.
void writeTable(platform::Settings& settings, const Table& table) {
    for (int place = 1; place <= kPlaces; ++place) {
        settings.insert(nameKey(place), table[std::size_t(place - 1)].name);
        settings.insert(scoreKey(place), table[std::size_t(place - 1)].score);
    }
}

} // namespace

Table readTable(const platform::Settings& settings) {
    Table table;
    for (int place = 1; place <= kPlaces; ++place)
        table[std::size_t(place - 1)] = {settings.value(nameKey(place)),
                                         settings.value(scoreKey(place))};
    return table;
}

bool ensureDefaultTable(platform::Settings& settings) {
    const Table stored = readTable(settings);
    if (!stored[0].name.isEmpty())
        return false;
    writeTable(settings, defaultTable());
    return std::any_of(stored.begin(), stored.end(), [](const Place& place) {
        return !place.name.isEmpty() || !place.score.isEmpty();
    });
}

bool enterScore(platform::Settings& settings, int score, const QString& name) {
    const Table stored = readTable(settings);
    writeTable(settings, rank(stored, score, name));
    // A hand-edited score is ranked as the 0 it counts for, and stored so.
    return std::any_of(stored.begin(), stored.end(), [](const Place& place) {
        return (!place.name.isEmpty() || !place.score.isEmpty()) &&
               QString::number(scoreValue(place.score)) != place.score;
    });
}

} // namespace halloffame
