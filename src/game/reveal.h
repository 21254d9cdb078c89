// SPDX-License-Identifier: GPL-3.0-or-later
// The finished deal, as the status bar shows it once the deal is replaced: the words that were
// dealt and the best the deal allowed, next to what the player last checked.
#pragma once

#include "game/board.h"
#include "game/glosses.h"
#include "game/solver.h"
#include "record/record.h"

#include <QDateTime>
#include <QString>

#include <optional>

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
    record::Ending ending = record::Ending::Played;
    bool closed = false; // with the window, which tells nothing more of it
};

// The deal as the player's record keeps it, finished at the given time.
record::RecordedDeal recordedDeal(const FinishedDeal& deal, const QDateTime& finished);

// The best final score a deal allows: each row's best answer, added up.
int bestTotal(const DealSolution& solution);

// The deal over: its rows, words and solution, with what giving up offered and the last passing
// check's answers.
FinishedDeal finishDeal(const Rows& letters, const BonusCodes& codes, const Rows& dealtWords,
                        const DealSolution& solution, int offeredScore,
                        std::optional<Rows> passedAnswers);

// "Last deal 167 of 412 (41%): HICCUPS FACADES THAWING BATCHED ENAMELS".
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
// "  THAWING (thaw): become or cause to become soft or liquid".
QString revealDetails(const FinishedDeal& deal, const Define& define);

} // namespace game
