// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed letter values, read as two-digit numbers from one text.
#include "lettervalues.h"

#include <QLatin1StringView>

namespace game {

namespace {
// A to Z, then 00 for the character after Z.
constexpr QLatin1StringView kValues("010303020104020401080501030101031001010101040408041000");
} // namespace

TileScores letterValues() {
    TileScores table{};
    for (int i = 1; i <= 27; ++i) {
        const int tens = kValues[2 * i - 2].unicode() - '0';
        const int units = kValues[2 * i - 1].unicode() - '0';
        table[static_cast<std::size_t>(i - 1)] = static_cast<qint16>(10 * tens + units);
    }
    return table;
}

int letterValue(const TileScores& table, QChar c) {
    const int slot = c.unicode() - 65;
    return slot >= 0 && slot < int(table.size()) ? table[static_cast<std::size_t>(slot)] : 0;
}

} // namespace game
