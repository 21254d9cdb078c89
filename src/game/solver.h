// SPDX-License-Identifier: GPL-3.0-or-later
// The best a dealt row allows: the highest-scoring answer a check would accept, and the
// seven-letter words its letters make.
#pragma once

#include "game/board.h"
#include "game/bonus.h"
#include "game/lettervalues.h"

#include <QString>
#include <QStringList>

#include <array>

namespace wordlist {
class WordList;
}

namespace game {

struct BestAnswer {
    QString word; // upper-cased; "" when leaving the row empty scores best
    int score = 0;
    friend bool operator==(const BestAnswer&, const BestAnswer&) = default;
};

struct RowSolution {
    BestAnswer best;
    // Every seven-letter entry, upper-cased and once each, that uses all of the row's letters.
    QStringList sevenLetterWords;
};

using DealSolution = std::array<RowSolution, kRows>;

// For each of the five rows of a deal, the highest row score of any entry of the list that passes
// a check of the row: formable from its letters, without a space, in the list; on a tie, the entry
// that comes first in the list. With each row's seven-letter words, in one pass over the list.
DealSolution solveDeal(const Rows& rows, const BonusCodes& codes, const TileScores& values,
                       const wordlist::WordList& words);

} // namespace game
