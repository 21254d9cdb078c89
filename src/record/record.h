// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record: what every finished deal leaves behind, the standing built from it, and
// the texts that tell it.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace record {

// A deal's rows as the record keeps them, row 1 first.
inline constexpr int kRows = 5;
using Rows = std::array<QString, kRows>;

// How a deal ended: played, to a give-up or a new deal; closed with the window (or by a logout)
// after a word was typed or checked; or skipped, replaced or closed with no word typed and no
// check, which counts in nothing the record shows.
enum class Ending { Played, Closed, Skipped };

// The ending of a deal that the player touched (typed a word or checked) or not, replaced or
// closed with the window.
Ending dealEnding(bool touched, bool closed);

// As the record's file keeps it: "played", "closed", "skipped"; anything else read is played, as
// every deal of a file written before endings were kept was.
QString endingText(Ending ending);
Ending endingFromText(QStringView text);

// A finished deal, as the record keeps it.
struct RecordedDeal {
    QDateTime finished;
    int score = 0; // the last check's final score: what giving up offered, or would have
    int best = 0;  // the best final score the deal allowed
    Rows dealtWords;
    Rows bonusCodes;
    Rows answers; // the words of the last passing check; "" for a row without one
    Ending ending = Ending::Played;
};

// What the record reads back of each stored deal.
struct PlayedDeal {
    QDate date; // the day it finished, where it was played; invalid when the stored one is not
    int score = 0;
    int best = 0;
    int sevenLetterWords = 0; // answers that used all seven letters of their row
    Ending ending = Ending::Played;
    friend bool operator==(const PlayedDeal&, const PlayedDeal&) = default;
};

// The days counted as recent, today included, and the deals the chart shows.
inline constexpr int kRecentDays = 7;
inline constexpr int kChartDeals = 20;

struct Record {
    QDate today; // as the record was built, for telling its days
    int deals = 0;
    QDate since; // the first deal's day; invalid when no deal has a day
    int averageShare = 0;
    // The highest share of the best, then the highest score, the earliest of equals.
    std::optional<PlayedDeal> bestDeal;
    int sevenLetterWords = 0;
    int daysPlayedRecently = 0;
    QList<int> recentShares; // of the last kChartDeals deals, oldest first
};

// When the deal finished as the record writes it, where it was played with its offset from UTC:
// 2026-12-15T20:15:00+01:00. "" when it cannot be written as a date (a clock past the year 9999).
QString finishedText(const QDateTime& finished);

// What the record keeps of a deal beside what it was dealt and played: the game works it out once,
// here, and the file stores it as plain values. The day is where it was played, unknown when
// finishedText() cannot write it.
PlayedDeal playedDeal(const RecordedDeal& deal);

// Deals oldest first, as stored, the skipped left out; today is the player's local date.
Record buildRecord(const QList<PlayedDeal>& deals, QDate today);

// The record in a few lines, every figure the chart shows among them, for a tooltip and a
// screen reader. Days of the current year go without the year.
QString recordText(const Record& record);

// The record in one line, for where a deal is not yet shown: "Your record: 15 deals since
// 3 December, average 49% of the best".
QString recordSummary(const Record& record);

// Where the record is kept: $XDG_DATA_HOME/Quandril, or ~/.local/share/Quandril when that is not
// set to an absolute path. "" when neither gives a folder.
QString recordFolder(const QString& xdgDataHome, const QString& home);

} // namespace record
