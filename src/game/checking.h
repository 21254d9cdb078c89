// SPDX-License-Identifier: GPL-3.0-or-later
// Checking the player's answers: the letter test, the three messages of a failed check, and the
// whole check of a board, from the first failure to the row scores.
#pragma once

#include "game/board.h"
#include "game/bonus.h"
#include "game/lettervalues.h"

#include <QString>

#include <functional>
#include <optional>

namespace wordlist {
class WordList;
}

namespace game {

// Whether every character of sIn can be matched to a distinct letter of row. Each match turns the
// row letter into a space, so a space in sIn after a used letter matches too: the space test of
// the check catches that separately.
bool IsWordInQuandrilWord(const QString& sIn, const QString& row);

QString cannotBeFormedMessage(const QString& answer, const QString& row);
QString containsSpaceMessage(const QString& answer);
QString notInDictionaryMessage(const QString& answer);

// Why an answer failed, in the order the check tests it.
enum class Fault { CannotBeFormed, ContainsSpace, NotInDictionary };

// The first answer that failed, what the status bar says about it, and why.
struct CheckFailure {
    int row = 0;
    QString message;
    Fault fault = Fault::CannotBeFormed;
    friend bool operator==(const CheckFailure&, const CheckFailure&) = default;
};

// What a check found: the answers as checked, then either the first failure, or every row's
// score and their sum.
struct CheckResult {
    Rows answers;
    std::optional<CheckFailure> failure;
    RowScores scores{};
    int total = 0;

    bool passed() const { return !failure; }
};

// The two tests of an answer that need the deal and the word list: whether sIn can be formed
// from the letters of row iLine, and whether it is in the list. The window hands its own
// procedures of those names.
struct AnswerTests {
    std::function<bool(const QString& sIn, int iLine)> formable;
    std::function<bool(const QString& sIn)> listed;
};

// The check of five answers, each already upper-cased. Row by row, a non-empty answer must be
// formable from its row's letters, then contain no space, then be in the word list; the check
// stops at the first failure, whose message quotes the row's letters. When every answer passes,
// each row is scored with its bonus.
CheckResult checkAnswers(const Rows& answers, const Rows& rows, const BonusCodes& codes,
                         const TileScores& values, const AnswerTests& tests);

// The same, formable meaning IsWordInQuandrilWord above and listed being in words.
CheckResult checkAnswers(const Rows& answers, const Rows& rows, const BonusCodes& codes,
                         const TileScores& values, const wordlist::WordList& words);

} // namespace game
