// SPDX-License-Identifier: GPL-3.0-or-later
// Deterministic stand-ins for everything the game takes from outside, over the interfaces alone.
#pragma once

#include "halloffame/ranking.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/filesystem.h"
#include "platform/random.h"
#include "platform/storage.h"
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

// The player's files in memory, as the real storage keeps them but at once: a change or a deal
// the "disk" refuses while a cause is set is kept, told as a failure, and written once the cause
// is cleared and retry() is called. The record is told a moment later, as from another thread.
class MemoryStorage final : public platform::Storage {
public:
    explicit MemoryStorage(const platform::Clock& clock)
        : clock_(clock) {}

    platform::Settings stored;         // as the settings file holds them
    QStringList writes;                // "key=value" of each value written, in key order
    int copiesKept = 0;                // writes that kept a copy of the file first
    QString settingsCause;             // while set, changes are refused with it
    QList<record::RecordedDeal> deals; // the record, oldest first, written or not
    QString recordCause;               // while set, deals are refused with it
    int recordReads = 0;
    QString folder = QStringLiteral("/memory");

    platform::Settings settings() override;
    void change(const platform::SettingsChange& change) override;
    void record(const record::RecordedDeal& deal) override;
    void readRecord() override;
    // Writes what was refused, once the causes are cleared.
    void retry();
    int unsavedChanges() const { return int(pending_.size()); }

private:
    void save();
    void tell(bool evenWhenEmpty);

    const platform::Clock& clock_;
    QList<platform::SettingsChange> pending_;
    int unsavedDeals_ = 0;
    bool settingsFailing_ = false;
    bool recordFailing_ = false;
};

} // namespace fakes
