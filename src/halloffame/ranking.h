// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame as plain values: ten places, the entry test and the ranking of a new entry.
#pragma once

#include <QString>

#include <array>

namespace halloffame {

inline constexpr int kPlaces = 10;
inline constexpr int kMaxScore = 9999; // four digits, as the ranking entries keep them

struct Place {
    QString name;
    QString score; // as stored: decimal text, "" when missing
    friend bool operator==(const Place&, const Place&) = default;
};

// Place 1 first.
using Table = std::array<Place, kPlaces>;

Table defaultTable();

// A stored score as a number: anything that is not a whole number from 0 to 9999 counts as 0,
// so a hand-edited store cannot break the four-digit ranking entries.
int scoreValue(const QString& stored);

// The final score's text in the caption "Final Score: 193": from two characters after the first
// colon to the end.
QString offeredScore(const QString& caption);

// Whether the offered score beats the tenth place; equal is not enough.
bool isHighScore(const QString& offered, const QString& tenthScore);

// The best ten of the stored places and the new entry. Equal scores rank by name text, the
// later name taking the better place.
Table rank(const Table& stored, int score, const QString& name);

// Where entry stands in table, from 1; 0 when it is not there (another game may have pushed it
// out).
int placeOf(const Table& table, const Place& entry);

// What a screen reader tells the player whose entry stands at place: "You are in place 3 with
// 76."
QString enteredPlaceAnnouncement(int place, const Place& entry);

// What the row of the entry just made says of it, beside what it shows: "Your entry just now: 320".
QString entryRowNote(const Place& entry);

// The name an entry is stored under: what the player typed, exactly as typed, unless it is blank
// (or the prompt was cancelled), when it is the fallback.
QString entryName(const QString& typed, const QString& fallback);

// The name to store for a player who left the prompt blank: the first that is not blank of the
// "username" variable, the login name variables and the account name, else "Guest".
QString fallbackName(const QString& username, const QString& user, const QString& accountName);

} // namespace halloffame
