// What a screen reader says beyond what the windows show: names for what is drawn rather than
// written, and what is announced when the board or the scores change.
#pragma once

#include "game/board.h"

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

// After every deal, where the focus then is: "New board dealt. Row 1 word, Double word score.
// Letters: P, E, E, X, M, A, L."
QString newBoardAnnouncement(const QString& firstBonusDescription, const QString& firstRowLetters);

// After a check that passed: "Final Score: 76. Row scores: 9, 0, 18, 12, 37."
QString scoresAnnouncement(int total, const RowScores& scores);

} // namespace game
