// SPDX-License-Identifier: GPL-3.0-or-later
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

// What a code means, read once: "TL3" is a factor of 3 on the letter at position 3 of the word.
struct Bonus {
    enum class Target { None, Letter, Word };
    Target target = Target::None;
    int factor = 1;   // 2 for a first character "D", 3 for "T", else 1
    int position = 0; // the third character as a digit 1-9, else 0: no letter of a word
    friend bool operator==(const Bonus&, const Bonus&) = default;
};

// Any text decodes, character by character, as described above: "XW-" is a word bonus of factor
// 1, "DL8" a letter bonus on a place no description names.
Bonus decodeBonus(const BonusCode& code);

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
