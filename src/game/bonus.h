// Row bonuses: drawing a three-character code per row and describing it under the row.
#pragma once

#include "game/dealing.h"

#include <QString>

namespace platform {
class Random;
}

namespace game {

// Codes: "---" none, "DL"/"TL" + position 1-7 double or triple letter, "DW-"/"TW-" double or
// triple word. Character 1 tells the factor, character 2 what it applies to, character 3 where.
inline const QString kNoBonus = QStringLiteral("---");

// One code per row, drawn in row order: 40 % none, 20 % double letter, 10 % triple letter,
// 20 % double word, 10 % triple word. Only letter bonuses draw a second time, for the position.
Rows SetScoreMultiplier(platform::Random& random);

// "first" to "seventh" for "1" to "7"; "" for anything else.
QString WordPlace(const QString& sIn);

// What the player reads under a row, "Double letter score on the third letter" for "DL3";
// "" for a row without a bonus.
QString bonusDescription(const QString& code);

// Character i of code, or a null character past its end.
inline QChar codeChar(const QString& code, int i) {
    return i < code.size() ? code.at(i) : QChar();
}

} // namespace game
