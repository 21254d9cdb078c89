// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings store that keeps the hall of fame, and the window's size, between runs.
#pragma once

#include <QString>

namespace platform {

// A file too large for a hall of fame, moved aside so that a new table could begin.
struct MovedAside {
    qint64 size = 0;
    QString copy; // the name it was given, beside where it was; "" when nothing was moved
};

// What a store must honour, for the hall of fame to stay whole with several games running:
// - Reads and writes happen inside a round: begin() ... commit(), or beginReading() ... commit().
//   Every round is ended by exactly one commit(), also when nothing was written; StoreRound below
//   sees to that.
// - begin() holds other running games off until commit() (a lock, given up after a bounded wait,
//   see lockGivenUp()), and picks up what they wrote since the last round.
// - commit() writes every change of the round at once: the stored file is replaced only by a
//   complete new one. When that fails it returns false, and the changes are kept for this run and
//   read back in place of the stored ones.
// - A reading round holds nobody off and writes nothing, not even a lock.
// - keepCopyBeforeWriting() keeps the file as it was before this round's changes replace it.
class SettingsStore {
public:
    SettingsStore() = default;
    Q_DISABLE_COPY_MOVE(SettingsStore)
    virtual ~SettingsStore() = default;

    // A value of the HiScores section, or for a key "Window/Name" of the game's own Window section
    // in the same file; "" when it is not stored.
    virtual QString value(const QString& key) = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
    virtual void begin() = 0;
    // False when the changes could not be written.
    [[nodiscard]] virtual bool commit() = 0;
    virtual void beginReading() = 0;
    virtual void keepCopyBeforeWriting() = 0;
    // True once other games could not be held off in time and the store stopped trying for the
    // rest of the run.
    virtual bool lockGivenUp() const = 0;
    // Where the values are kept, for telling the player.
    virtual QString location() const = 0;
    // Why the file could not be read or the last changes written, for telling the player
    // ("Quandril.conf is a named pipe"); "" when all went well.
    virtual QString trouble() const = 0;
    // The file this run found too large for a hall of fame, and where it was moved.
    virtual MovedAside movedAside() const = 0;
};

// One round with a store: begun when made, committed when it ends, however it ends, so that other
// games are never left held off.
class StoreRound {
public:
    enum class Kind { Writing, Reading };

    StoreRound(SettingsStore& store, Kind kind)
        : store_(store) {
        if (kind == Kind::Writing)
            store_.begin();
        else
            store_.beginReading();
    }
    Q_DISABLE_COPY_MOVE(StoreRound)
    ~StoreRound() {
        if (open_)
            static_cast<void>(store_.commit()); // nothing was asked of it but to end the round
    }

    // Ends the round early; false when its changes could not be written.
    [[nodiscard]] bool commit() {
        open_ = false;
        return store_.commit();
    }

private:
    SettingsStore& store_;
    bool open_ = true;
};

} // namespace platform
