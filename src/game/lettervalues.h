// Letter values: the table behind every tile's corner number and every row score.
#pragma once

#include <QChar>
#include <QtGlobal>

#include <array>

namespace game {

// Slot k holds the value of the character with code 65 + k.
using TileScores = std::array<qint16, 28>;

// Writes slots 0 to 26 from the fixed value text; slot 27 is left as it is.
void SetTileScores(TileScores& table);

// The value of c, or 0 for a character without a slot.
int letterValue(const TileScores& table, QChar c);

} // namespace game
