// The finished deal, as the status bar shows it once the deal is replaced: the words that were
// dealt and the best the deal allowed, next to what the player last checked.
#pragma once

#include "game/board.h"
#include "game/glosses.h"
#include "game/solver.h"

#include <QString>

#include <optional>

namespace wordlist {
class WordList;
}

namespace game {

// Everything there is to know about a deal once it is over, for whatever keeps or shows it.
struct FinishedDeal {
    Rows dealtWords; // the words the rows were shuffled from
    Rows letters;    // the rows as dealt
    BonusCodes codes;
    int offeredScore = 0;  // the last check's total: what giving up offered, or would have
    int bestTotal = 0;     // the best final score the deal allowed
    DealSolution solution; // each row's best answer and seven-letter words
    std::array<QStringList, kRows> otherWords; // each row's seven-letter words but the dealt one
    std::optional<Rows> passedAnswers;         // those of the last check that passed, if any
};

// The best final score a deal allows: each row's best answer, added up.
int bestTotal(const DealSolution& solution);

FinishedDeal finishDeal(const Rows& letters, const BonusCodes& codes, const TileScores& values,
                        const Rows& dealtWords, const wordlist::WordList& words, int offeredScore,
                        std::optional<Rows> passedAnswers);

// score as a share of best, in whole percent from 0 to 100: 100 only for a deal that reached the
// best, and 0 only for one that scored nothing, whatever the rounding. Every text that shows a
// share of the best shows this one.
int sharePercent(int score, int best);

// "286 of 338 (85%)", and ", the best possible" once the best was reached.
QString shareText(int score, int best);

// "Last deal 167 of 412 (41%): HICCUPS FACADES THAWING BATCHED ENAMELS", the share as
// sharePercent() gives it.
QString revealSummary(int lastChecked, const DealSolution& solution, const Rows& dealtWords);

// Of the other seven-letter words a row's letters make, how many its line names.
inline constexpr qsizetype kOthersNamed = 5;

// One line per row: the dealt word, the other seven-letter words its letters make (the first
// kOthersNamed, then how many more), and the best answer with its score.
// "Row 2: ENLARGE, also GENERAL, GLEANER. Best answer: GENERAL, 62 points."
QString revealDetails(const DealSolution& solution, const Rows& dealtWords);

// The same two texts for a finished deal.
QString revealSummary(const FinishedDeal& deal);
QString revealDetails(const FinishedDeal& deal);

// The same details, each word they name (the dealt word, the other words named, the best answer)
// followed by its definition where there is one, on an indented line of its own under its row:
// "  THAWING: the process whereby heat changes something from a solid to a liquid".
QString revealDetails(const FinishedDeal& deal, const Define& define);

} // namespace game
