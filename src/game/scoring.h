// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring a row that passed the check, and the final score under the board.
#pragma once

#include "game/bonus.h"
#include "game/lettervalues.h"

#include <QString>

namespace game {

inline constexpr int kAllSevenBonus = 50;

// Letter values with the row's letter or word bonus, plus 50 for exactly seven characters;
// 0 for an empty answer.
int rowScore(const QString& answer, const BonusCode& code, const TileScores& values);
// The same for an answer of Latin-1 characters, such as a word-list entry, with no QString made,
// and the code decoded once for many answers.
int rowScore(QLatin1StringView answer, const Bonus& bonus, const TileScores& values);

// How a row score comes about, as the player reads it in the score's tooltip:
// "O 1 + W 4×2 + N 1 + I 1 + N 1 + G 2 = 14", then ", × 3 for the word = 42" and
// ", + 50 for all seven letters = 92" where they apply; a letter bonus the word is too short for
// adds "; double letter score unused: no sixth letter". "" for an empty answer.
QString scoreWorking(const QString& answer, const BonusCode& code, const TileScores& values);

QString finalScoreText(int total);

} // namespace game
