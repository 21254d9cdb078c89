// SPDX-License-Identifier: GPL-3.0-or-later
// Letter values: the table behind every tile's corner number and every row score.
#pragma once

#include <QChar>
#include <QtGlobal>

#include <array>

namespace game {

// Slot k holds the value of the character with code 65 + k.
using TileScores = std::array<qint16, 28>;

// Slots 0 to 26 read from the fixed value text, A to Z and 0 for the character after Z; slot 27
// is never written and stays 0.
TileScores letterValues();

// The value of c, or 0 for a character without a slot.
int letterValue(const TileScores& table, QChar c);

} // namespace game
