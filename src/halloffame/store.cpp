// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the hall of fame, ten places of a name and a score, in the settings store.
#include "store.h"

#include "platform/settingslayout.h"
#include "platform/settingsstore.h"

#include <QLocale>

#include <algorithm>

namespace halloffame {

namespace {

using platform::settings::nameKey;
using platform::settings::scoreKey;

// Writes all twenty values, place 1 first, each name before its score.
void writeTable(platform::SettingsStore& store, const Table& table) {
    for (int place = 1; place <= kPlaces; ++place) {
        const Place& entry = table[static_cast<std::size_t>(place - 1)];
        store.setValue(nameKey(place), entry.name);
        store.setValue(scoreKey(place), entry.score);
    }
}

} // namespace

Table readTable(platform::SettingsStore& store) {
    Table table;
    for (int place = 1; place <= kPlaces; ++place)
        table[static_cast<std::size_t>(place - 1)] = {store.value(nameKey(place)),
                                                      store.value(scoreKey(place))};
    return table;
}

Table currentTable(platform::SettingsStore& store) {
    const platform::StoreRound round(store, platform::StoreRound::Kind::Writing);
    return readTable(store);
}

bool ensureDefaultTable(platform::SettingsStore& store, const std::function<void()>& alsoRead) {
    // Nearly every start finds a table: look first without holding other games off or writing
    // anything, and take the lock only to make one.
    {
        const platform::StoreRound look(store, platform::StoreRound::Kind::Reading);
        const bool found = !store.value(nameKey(1)).isEmpty();
        if (alsoRead)
            alsoRead();
        if (found)
            return true;
    }

    platform::StoreRound round(store, platform::StoreRound::Kind::Writing);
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
    const bool saved = round.commit();
    return saved || !missing;
}

bool enterScore(platform::SettingsStore& store, int score, const QString& name) {
    platform::StoreRound round(store, platform::StoreRound::Kind::Writing);
    const Table stored = readTable(store);
    // A hand-edited place whose score the ranking does not take as it stands is stored with the
    // 0 it counts for, and may drop out: keep the file as it was. A place not there loses nothing.
    if (std::any_of(stored.begin(), stored.end(), [](const Place& place) {
            return (!place.name.isEmpty() || !place.score.isEmpty()) &&
                   QString::number(scoreValue(place.score)) != place.score;
        }))
        store.keepCopyBeforeWriting();
    writeTable(store, rank(stored, score, name));
    return round.commit();
}

StoreNoticeChoice storeNotice(StoreOutcome outcome, bool lockGivenUp, bool movedAside,
                              StoreNotices given) {
    StoreNoticeChoice choice{StoreNotice::None, given};
    if (lockGivenUp && !given.lockGivenUp) {
        choice.notice = StoreNotice::LockGivenUp;
        choice.given.lockGivenUp = true;
    }
    if (movedAside && !given.movedAside) {
        choice.notice = StoreNotice::MovedAside;
        choice.given.movedAside = true;
    }
    if (outcome == StoreOutcome::NotSaved && !given.notSaved) {
        choice.notice = StoreNotice::NotSaved;
        choice.given.notSaved = true;
    }
    return choice;
}

QString storeNoticeText(StoreNotice notice, const QString& folder, const QString& cause,
                        const platform::MovedAside& moved) {
    switch (notice) {
    case StoreNotice::LockGivenUp:
        return QStringLiteral("Could not lock the hall of fame in %1; going on without.")
            .arg(folder);
    case StoreNotice::MovedAside:
        // Short enough to fit the status bar, however large the file.
        return QStringLiteral("%1 was %2, too large to read: kept as %3.")
            .arg(platform::settings::fileName(),
                 QLocale::c().formattedDataSize(moved.size, 1, QLocale::DataSizeTraditionalFormat),
                 moved.copy);
    case StoreNotice::NotSaved:
        if (cause.isEmpty())
            return QStringLiteral("The hall of fame could not be saved in %1.").arg(folder);
        return QStringLiteral("The hall of fame could not be saved in %1: %2.").arg(folder, cause);
    case StoreNotice::None:
        break;
    }
    return {};
}

} // namespace halloffame
