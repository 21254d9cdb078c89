// What a screen reader says for the parts of the board that are drawn rather than written.
#pragma once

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

} // namespace game
