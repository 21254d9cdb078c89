// The per-user settings store that keeps the hall of fame between runs.
#pragma once

#include <QString>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A value of the HiScores section; "" when it is not stored.
    virtual QString value(const QString& key) = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
    // begin() holds other running games off the store and picks up what they wrote; commit()
    // writes every change at once and lets them in again. False when the changes could not be
    // written: they are then kept for this run only, and read back in place of the stored ones.
    // Read and write between the two.
    virtual void begin() = 0;
    virtual bool commit() = 0;
    // A round that only reads, ended by commit() like the other: other games are not held off
    // and nothing is written, not even a lock.
    virtual void beginReading() = 0;
    // Before this round's changes replace the stored file, keep a copy of it as it was.
    virtual void keepCopyBeforeWriting() = 0;
    // True once other games could not be held off in time and the store stopped trying for the
    // rest of the run.
    virtual bool lockGivenUp() const = 0;
    // Where the values are kept, for telling the player.
    virtual QString location() const = 0;
};

} // namespace platform
