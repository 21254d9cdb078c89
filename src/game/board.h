// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of the board: five rows of seven tiles, and the row-by-row values a deal is made of.
#pragma once

#include <QString>

#include <array>

namespace game {

inline constexpr int kRows = 5;
inline constexpr int kColumns = 7;
inline constexpr int kTiles = kRows * kColumns;

// One text per row, row 0 at the top: the dealt letters, or the player's answers.
using Rows = std::array<QString, kRows>;

// One number per row: the row scores of a check.
using RowScores = std::array<int, kRows>;

} // namespace game
