// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says beyond what the windows show: names for what is drawn rather than
// written, and what is announced when the board or the scores change.
#pragma once

#include "game/board.h"
#include "game/checking.h"

#include <QString>

namespace game {

// "E, 1 point"; "" for a tile without a letter.
QString tileName(const QString& letter, int value);

// "Row 1 word, Double word score"; rows count from 1 when spoken.
QString answerBoxName(int row, const QString& bonusDescription);

// "Letters: P, E, E, X, M, A, L". Between commas a synthesiser names each letter; run together
// with spaces it reads a lone A as the word "a".
QString answerBoxDescription(const QString& rowLetters);

// "Row 1 score: 27"
QString rowScoreName(int row, const QString& score);

// Each letter named on its own, "P, L, E, A", and a space as "space": run together a
// synthesiser reads "PLEA" as a made-up word and "OUTFITS" half spelled.
QString spelled(const QString& letters);

// After a check that failed, the reason first and the word spelled: "Not in my dictionary, row
// 2: P, L, E, A." A word that cannot be formed is followed by the row's letters: "Cannot be
// formed, row 1: M, E, E, T, S. Letters: E, X, A, M, P, L, E."
QString failureAnnouncement(const CheckFailure& failure, const QString& answer,
                            const QString& rowLetters);

// After every deal: "New board dealt."; where the focus does not move to the first box, and so
// is not read out anew, with that box's row: "New board dealt. Row 1 word, Double word score.
// Letters: P, E, E, X, M, A, L."
QString newBoardAnnouncement();
QString newBoardAnnouncement(const QString& firstBonusDescription, const QString& firstRowLetters);

// As a deal ends, in one short line, the summary being in the status bar: "Deal over: 186 of
// 304 possible, 61%."
QString dealOverAnnouncement(int offeredScore, int bestTotal);

// After a check that passed: "Final Score: 76. Row scores: 9, 0, 18, 12, 37."
QString scoresAnnouncement(int total, const RowScores& scores);

} // namespace game
