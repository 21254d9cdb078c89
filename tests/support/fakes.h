// SPDX-License-Identifier: GPL-3.0-or-later
// Deterministic stand-ins for everything the game takes from outside, over the interfaces alone.
#pragma once

#include "halloffame/ranking.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/filesystem.h"
#include "platform/random.h"
#include "platform/settingsstore.h"
#include "record/recordstore.h"
#include "wordlist/wordlist.h"

#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <initializer_list>

namespace fakes {

// A word list of these entries, each ended by CR LF as in words.dat.
wordlist::WordList wordList(const QByteArrayList& entries);

// Plays back the given draws, then continues from a fixed-seed generator.
class ScriptedRandom final : public platform::Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::initializer_list<double> draws) { script(draws); }

    void script(std::initializer_list<double> draws) { draws_.insert(draws_.end(), draws); }
    // A draw that makes randomBelow(n) give k.
    static double pick(int k, int n) { return (k + 0.5) / n; }
    // The draws of one New Game: row r deals dealable entry words[r] of a list with dealable
    // such entries, its letters left in order, then gets the bonus code codes[r].
    void scriptDeal(const std::array<int, 5>& words, int dealable,
                    const std::array<QString, 5>& codes);

    double next() override;
    void seed(std::span<const quint32> /*material*/) override { ++seeded_; }

    int drawn() const { return drawn_; }
    int seeded() const { return seeded_; }
    bool scriptUsedUp() const { return draws_.empty(); }

private:
    std::deque<double> draws_;
    QRandomGenerator fallback_{42};
    int drawn_ = 0;
    int seeded_ = 0;
};

class FixedClock final : public platform::Clock {
public:
    explicit FixedClock(QDateTime at = QDateTime(QDate(2026, 12, 15), QTime(12, 34, 56, 789)))
        : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }

private:
    QDateTime at_;
};

class FixedEnvironment final : public platform::Environment {
public:
    QHash<QString, QString> values;
    QString account;
    QString value(const QString& name) const override { return values.value(name); }
    QString accountName() const override { return account; }
};

// Files in memory: words.dat in the program directory says what the test tells it.
class MemoryFiles final : public platform::FileSystem {
public:
    platform::FileStatus status_{platform::FileStatus::Missing, 0, {}};
    QByteArray bytes;
    QString readError;
    mutable std::atomic<int> reads = 0; // reads may come from another thread
    std::function<void()> beforeRead;   // runs as a read begins, to hold it up

    // A regular file holding text.
    void holds(const QByteArray& text);

    QString programDirectory() const override { return QStringLiteral("/game"); }
    platform::FileStatus status(const QString& /*path*/) const override { return status_; }
    platform::FileRead readAll(const QString& path, qint64 maxBytes) const override;
};

// The player's record in memory: every deal added, and a trouble to tell when a test sets one.
class MemoryRecordStore final : public record::RecordStore {
public:
    QList<record::RecordedDeal> deals;
    std::optional<record::RecordTrouble> trouble;
    bool failWrites = false; // deals are then kept, as the real store keeps them for the run
    int reads = 0;

    bool add(const record::RecordedDeal& deal) override {
        deals << deal;
        return !failWrites;
    }
    QList<record::PlayedDeal> playedDeals() override {
        ++reads;
        QList<record::PlayedDeal> played;
        for (const record::RecordedDeal& deal : std::as_const(deals))
            played << record::playedDeal(deal);
        return played;
    }
    std::optional<record::RecordTrouble> takeTrouble() override {
        return std::exchange(trouble, std::nullopt);
    }
};

// The settings store in memory, remembering every write in order.
class MemoryStore final : public platform::SettingsStore {
public:
    QHash<QString, QString> values;
    QStringList writes; // "key=value", oldest first
    bool failWrites = false;
    bool lockStuck = false;
    int transactions = 0; // rounds under the lock
    int readings = 0;     // rounds that only read
    int copiesKept = 0;
    int openRounds = 0;   // begun and not yet committed
    int strayCommits = 0; // commits with no round open
    QString file = QStringLiteral("/memory/Quandril.conf");

    QString value(const QString& key) override { return values.value(key); }
    void setValue(const QString& key, const QString& value) override;
    void begin() override;
    bool commit() override;
    void beginReading() override {
        ++readings;
        ++openRounds;
        dirty_ = false;
    }
    void keepCopyBeforeWriting() override { copyDue_ = true; }
    bool lockGivenUp() const override { return lockStuck && transactions > 0; }
    QString location() const override { return file; }
    QString cause = QStringLiteral("No space left on device"); // of a failed write
    QString trouble() const override { return failWrites ? cause : QString(); }
    platform::MovedAside moved;
    platform::MovedAside movedAside() const override { return moved; }

private:
    bool dirty_ = false;
    bool copyDue_ = false;
};

} // namespace fakes
