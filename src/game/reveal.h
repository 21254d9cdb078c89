// The finished deal, as the status bar shows it once the deal is replaced: the words that were
// dealt and the best the deal allowed, next to what the player last checked.
#pragma once

#include "game/board.h"
#include "game/solver.h"

#include <QString>

namespace game {

// The best final score the deal allowed: each row's best answer, added up.
int bestTotal(const DealSolution& solution);

// "Last deal 167 of 412: HICCUPS FACADES THAWING BATCHED ENAMELS"
QString revealSummary(int lastChecked, const DealSolution& solution, const Rows& dealtWords);

// Of the other seven-letter words a row's letters make, how many its line names.
inline constexpr qsizetype kOthersNamed = 5;

// One line per row: the dealt word, the other seven-letter words its letters make (the first
// kOthersNamed, then how many more), and the best answer with its score.
// "Row 2: ENLARGE, also GENERAL, GLEANER. Best answer: GENERAL, 62 points."
QString revealDetails(const DealSolution& solution, const Rows& dealtWords);

} // namespace game
