// SPDX-License-Identifier: GPL-3.0-or-later
// The letter test, the three messages of a failed check, and the check of a whole board.
#include "checking.h"

#include "game/scoring.h"
#include "wordlist/wordlist.h"

namespace game {

// Tests a board of answers and scores it only when every filled row passes. Each answer is matched
// against its row's letters, searched for a space and looked up, in that order, and the first
// failure supplies the message. The two lookups come in as functions; the overload taking a word
// list builds them from the letter test here and the list.
bool IsWordInQuandrilWord(const QString& sIn, const QString& row) {
    QString s = row.toUpper();
    for (const QChar c : sIn) {
        const qsizetype p = s.indexOf(c, 0, Qt::CaseSensitive);
        if (p < 0)
            return false;
        // Using up the tile makes repeated letters need repeated tiles: a second E in the answer
        // fails on a row with one.
        s[p] = u' ';
    }
    return true;
}

QString cannotBeFormedMessage(const QString& answer, const QString& row) {
    return u'\'' + answer + QStringLiteral("' cannot be formed from '") + row + u'\'';
}

QString containsSpaceMessage(const QString& answer) {
    return u'\'' + answer + QStringLiteral("' contains a space");
}

QString notInDictionaryMessage(const QString& answer) {
    return u'\'' + answer + QStringLiteral("' is not in my dictionary");
}

CheckResult checkAnswers(const Rows& answers, const Rows& rows, const BonusCodes& codes,
                         const TileScores& values, const AnswerTests& tests) {
    CheckResult result{answers, std::nullopt, {}, 0};
    for (int r = 0; r < kRows; ++r) {
        const QString& answer = answers[r];
        if (answer.isEmpty())
            continue;
        // With row "ABCDEFG", "A B" passes this test because the used A has become a space, so the
        // next one must catch it; " AB" already fails here.
        if (!tests.formable(answer, r))
            result.failure =
                CheckFailure{r, cannotBeFormedMessage(answer, rows[r]), Fault::CannotBeFormed};
        else if (answer.contains(u' '))
            result.failure = CheckFailure{r, containsSpaceMessage(answer), Fault::ContainsSpace};
        else if (!tests.listed(answer))
            result.failure =
                CheckFailure{r, notInDictionaryMessage(answer), Fault::NotInDictionary};
        if (result.failure)
            return result;
    }
    // Scoring waits for all rows to pass, so a failed check returns zero scores and a zero total.
    for (int r = 0; r < kRows; ++r) {
        result.scores[r] = rowScore(answers[r], codes[r], values);
        result.total += result.scores[r];
    }
    return result;
}

CheckResult checkAnswers(const Rows& answers, const Rows& rows, const BonusCodes& codes,
                         const TileScores& values, const wordlist::WordList& words) {
    return checkAnswers(
        answers, rows, codes, values,
        {[&rows](const QString& sIn, int iLine) { return IsWordInQuandrilWord(sIn, rows[iLine]); },
         [&words](const QString& sIn) { return words.contains(sIn); }});
}

} // namespace game
