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

// "Row 1 word"; rows count from 1 when spoken.
QString answerBoxName(int row);

// After the box's name and text, the row's bonus and its letters: "Double word score. Letters: P,
// E, E, X, M, A, L"; "No bonus. Letters: ..." for a row without. Between commas a synthesiser
// names each letter; run together with spaces it reads a lone A as the word "a".
QString answerBoxDescription(const QString& bonusDescription, const QString& rowLetters);

// Why a box's answer was rejected, as its description begins: "Not in my dictionary", "Contains a
// space", "Cannot be formed: no second E in this row".
QString rejectedReason(Fault fault, const QString& answer, const QString& rowLetters);

// The first of answer's letters that the row runs out of, each letter of the row matched once:
// "no second E in this row" for MEETS from EXAMPLE, "no S in this row"; "" when none is missing.
QString missingLetter(const QString& answer, const QString& rowLetters);

// "Row 1 score: 27"
QString rowScoreName(int row, const QString& score);

// Each letter named on its own, "P, L, E, A", and a space as "space": run together a
// synthesiser reads "PLEA" as a made-up word and "OUTFITS" half spelled.
QString spelled(const QString& letters);

// After a check that failed, the reason first and the word spelled: "Not in my dictionary, row
// 2: P, L, E, A." A word that cannot be formed is followed by the letter the row lacks: "Cannot
// be formed, row 1: M, E, E, T, S. No second E in this row." The row's letters are its box's to
// tell, which the focus moves to next.
QString failureAnnouncement(const CheckFailure& failure, const QString& answer,
                            const QString& rowLetters);

// After every deal: "New board dealt."; where the focus stays in the first box, and so is not
// read out anew, with that box: "New board dealt. Row 1 word. Double word score. Letters: P, E,
// E, X, M, A, L."
QString newBoardAnnouncement();
QString newBoardAnnouncement(const QString& firstBonusDescription, const QString& firstRowLetters);

// As a deal ends, in one short line, the summary being in the status bar: "Deal over: 186 of
// 304 possible, 61%."
QString dealOverAnnouncement(int offeredScore, int bestTotal);

// After a check that passed: "Final Score: 76. Row scores: 9, 0, 18, 12, 37."
QString scoresAnnouncement(int total, const RowScores& scores);

} // namespace game
