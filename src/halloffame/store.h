// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the hall of fame in the settings store.
#pragma once

#include "halloffame/ranking.h"

#include <functional>

namespace platform {
class SettingsStore;
struct MovedAside;
} // namespace platform

namespace halloffame {

Table readTable(platform::SettingsStore& store);

// The table as it is now, with whatever other running games wrote since we last looked.
Table currentTable(platform::SettingsStore& store);

// Creates the default table when no name is stored at place 1, keeping a copy of the file first
// when it still holds other places. False when it could not be saved. alsoRead, if given, reads
// the game's other values in the same look at the store.
[[nodiscard]] bool ensureDefaultTable(platform::SettingsStore& store,
                                      const std::function<void()>& alsoRead = nullptr);

// Ranks a new entry into the stored table and saves it, with other games held off from reading
// to writing. False when it could not be saved.
[[nodiscard]] bool enterScore(platform::SettingsStore& store, int score, const QString& name);

// What a round with the store came to.
enum class StoreOutcome { Read, Saved, NotSaved };

// What the player is told about the store, each at most once a run: the game goes on, keeping the
// table for this run.
enum class StoreNotice { None, LockGivenUp, MovedAside, NotSaved };

struct StoreNotices {
    bool lockGivenUp = false;
    bool notSaved = false;
    bool movedAside = false;
    friend bool operator==(const StoreNotices&, const StoreNotices&) = default;
};

struct StoreNoticeChoice {
    StoreNotice notice = StoreNotice::None; // the one to show, the weightiest when several are new
    StoreNotices given;                     // every notice given so far, this one included
};

// Which notice to show after a round, given those shown before, whether the store has given up
// holding other games off and whether it moved a file too large aside. A lost write wins, so that
// it is what stays in view; then the file moved aside; then the lock.
StoreNoticeChoice storeNotice(StoreOutcome outcome, bool lockGivenUp, bool movedAside,
                              StoreNotices given);

// The notice's text, folder being where the store is kept, cause what the store said went wrong
// and moved the file it moved aside. "" for StoreNotice::None.
QString storeNoticeText(StoreNotice notice, const QString& folder, const QString& cause,
                        const platform::MovedAside& moved);

} // namespace halloffame
