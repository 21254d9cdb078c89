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

QString finalScoreText(int total);

} // namespace game
