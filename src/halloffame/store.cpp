// The hall of fame's keys in the HiScores section: Name01..Name10 and Score01..Score10.
#include "store.h"

#include "platform/settingsstore.h"

#include <algorithm>

namespace halloffame {

namespace {
QString placeKey(const char* prefix, int place) {
    return QLatin1StringView(prefix) + QStringLiteral("%1").arg(place, 2, 10, QLatin1Char('0'));
}
} // namespace

QString nameKey(int place) {
    return placeKey("Name", place);
}

QString scoreKey(int place) {
    return placeKey("Score", place);
}

Table readTable(platform::SettingsStore& store) {
    Table table;
    for (int place = 1; place <= kPlaces; ++place)
        table[static_cast<std::size_t>(place - 1)] = {store.value(nameKey(place)),
                                                      store.value(scoreKey(place))};
    return table;
}

Table currentTable(platform::SettingsStore& store) {
    store.begin();
    Table table = readTable(store);
    store.commit();
    return table;
}

void writeTable(platform::SettingsStore& store, const Table& table) {
    for (int place = 1; place <= kPlaces; ++place) {
        const Place& entry = table[static_cast<std::size_t>(place - 1)];
        store.setValue(nameKey(place), entry.name);
        store.setValue(scoreKey(place), entry.score);
    }
}

bool ensureDefaultTable(platform::SettingsStore& store) {
    // Nearly every start finds a table: look first without holding other games off or writing
    // anything, and take the lock only to make one.
    store.beginReading();
    const bool found = !store.value(nameKey(1)).isEmpty();
    store.commit();
    if (found)
        return true;

    store.begin();
    const Table stored = readTable(store);
    const bool missing = stored[0].name.isEmpty();
    if (missing) {
        // The reset is the rule, but the places it throws away may be all a player has left.
        const bool holdsPlaces = std::any_of(stored.begin(), stored.end(), [](const Place& place) {
            return !place.name.isEmpty() || !place.score.isEmpty();
        });
        if (holdsPlaces)
            store.keepCopyBeforeWriting();
        writeTable(store, defaultTable());
    }
    const bool saved = store.commit();
    return saved || !missing;
}

bool enterScore(platform::SettingsStore& store, int score, const QString& name) {
    store.begin();
    writeTable(store, rank(readTable(store), score, name));
    return store.commit();
}

} // namespace halloffame
