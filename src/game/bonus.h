// Row bonuses: drawing a three-character code per row and describing it under the row.
#pragma once

#include "game/board.h"

#include <QString>

namespace platform {
class Random;
}

namespace game {

// A row's bonus, three characters: "---" none, "DL"/"TL" + position 1-7 double or triple letter,
// "DW-"/"TW-" double or triple word. Character 1 tells the factor, character 2 what it applies
// to, character 3 where. Any text is kept as it is, so a code is read one character at a time.
class BonusCode {
public:
    BonusCode() = default;
    explicit BonusCode(QString text)
        : text_(std::move(text)) {}

    const QString& text() const { return text_; }
    // Character i, or a null character past the end.
    QChar at(int i) const { return i < text_.size() ? text_.at(i) : QChar(); }

    friend bool operator==(const BonusCode&, const BonusCode&) = default;

private:
    QString text_;
};

using BonusCodes = std::array<BonusCode, kRows>;

inline const BonusCode kNoBonus{QStringLiteral("---")};

// One code per row, drawn in row order: 40 % none, 20 % double letter, 10 % triple letter,
// 20 % double word, 10 % triple word. Only letter bonuses draw a second time, for the position.
BonusCodes drawBonusCodes(platform::Random& random);

// "first" to "seventh" for "1" to "7"; "" for anything else.
QString WordPlace(const QString& sIn);

// What the player reads under a row, "Double letter score on the third letter" for "DL3";
// "" for a row without a bonus.
QString bonusDescription(const BonusCode& code);

// Whose letter the bonus counts, for the description's tooltip: the third letter of the player's
// word, not the third tile. "" for a row without a bonus.
QString bonusExplanation(const BonusCode& code);

} // namespace game
