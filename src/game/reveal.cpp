// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the finished deal.
#include "reveal.h"

#include "record/share.h"

#include <QStringList>

#include <algorithm>

namespace game {

// Gathers what is known of a deal once it is over and turns it into a record entry and status bar
// texts. finishDeal() builds the FinishedDeal that the other functions read, and recordedDeal()
// converts it for the record. The overloads taking a FinishedDeal pass its parts on to those
// taking a solution and words. The details with definitions are built from the plain details,
// split back into one line per row.
static_assert(record::kRows == kRows, "the record keeps every row of a deal");

record::RecordedDeal recordedDeal(const FinishedDeal& deal, const QDateTime& finished) {
    // The values go in by position. With no passed answers, default-constructed Rows go in their
    // place; the bonus codes are written afterwards, as text.
    record::RecordedDeal recorded{finished,
                                  deal.offeredScore,
                                  deal.bestTotal,
                                  deal.dealtWords,
                                  {},
                                  deal.passedAnswers.value_or(Rows{}),
                                  deal.ending};
    for (int r = 0; r < kRows; ++r)
        recorded.bonusCodes[r] = deal.codes[r].text();
    return recorded;
}

int bestTotal(const DealSolution& solution) {
    int total = 0;
    for (const RowSolution& row : solution)
        total += row.best.score;
    return total;
}

namespace {

QStringList otherSevenLetterWords(const RowSolution& row, const QString& dealtWord) {
    // A copy, because removeAll() edits in place and the solution must keep its full list. The
    // match is exact and case-sensitive.
    QStringList others = row.sevenLetterWords;
    others.removeAll(dealtWord);
    return others;
}

} // namespace

FinishedDeal finishDeal(const Rows& letters, const BonusCodes& codes, const Rows& dealtWords,
                        const DealSolution& solution, int offeredScore,
                        std::optional<Rows> passedAnswers) {
    // The values follow the member order of FinishedDeal, so reordering its members means
    // reordering these. ending and closed are not given and keep their defaults, Played and false.
    FinishedDeal deal{dealtWords,          letters,  codes, offeredScore,
                      bestTotal(solution), solution, {},    std::move(passedAnswers)};
    for (int r = 0; r < kRows; ++r)
        deal.otherWords[r] = otherSevenLetterWords(solution[r], dealtWords[r]);
    return deal;
}

QString revealSummary(int lastChecked, const DealSolution& solution, const Rows& dealtWords) {
    const QStringList words(dealtWords.begin(), dealtWords.end());
    const int best = bestTotal(solution);
    // No "the best possible" here: the figures say it, and the words need the room.
    return QStringLiteral("Last deal %1 of %2 (%3%): %4")
        .arg(lastChecked)
        .arg(best)
        .arg(record::sharePercent(lastChecked, best))
        .arg(words.join(u' '));
}

QString revealDetails(const DealSolution& solution, const Rows& dealtWords) {
    QStringList lines;
    for (int r = 0; r < kRows; ++r) {
        QString line = QStringLiteral("Row %1: %2").arg(r + 1).arg(dealtWords[r]);
        const QStringList others = otherSevenLetterWords(solution[r], dealtWords[r]);
        // With 8 other words the line names 5 and adds "and 3 more"; with exactly 5 it adds
        // nothing. The min() keeps first() within a shorter list.
        if (!others.isEmpty()) {
            // A list of anagrams can make thousands; a line that can be read names a few.
            line += QStringLiteral(", also ") +
                    others.first(std::min(others.size(), kOthersNamed)).join(QStringLiteral(", "));
            if (others.size() > kOthersNamed)
                line += QStringLiteral(" and %1 more").arg(others.size() - kOthersNamed);
        }
        const BestAnswer& best = solution[r].best;
        // An empty best word means the row has no answer, so no score is given.
        line += best.word.isEmpty() ? QStringLiteral(". Best answer: none.")
                                    : QStringLiteral(". Best answer: %1, %2 %3.")
                                          .arg(best.word)
                                          .arg(best.score)
                                          .arg(best.score == 1 ? QStringLiteral("point")
                                                               : QStringLiteral("points"));
        lines << line;
    }
    return lines.join(u'\n');
}

QString revealSummary(const FinishedDeal& deal) {
    return revealSummary(deal.offeredScore, deal.solution, deal.dealtWords);
}

QString revealDetails(const FinishedDeal& deal) {
    return revealDetails(deal.solution, deal.dealtWords);
}

QString revealDetails(const FinishedDeal& deal, const Define& define) {
    // Works only while the plain details hold exactly one line per row: line r is then row r.
    const QStringList rows = revealDetails(deal).split(u'\n');
    QStringList lines;
    for (int r = 0; r < kRows; ++r) {
        lines << rows.value(r);
        const QStringList& others = deal.otherWords[r];
        // These must match the words named on the row's line. That line works out its others from
        // the solution, while this reads otherWords as finishDeal() filled it. The best answer may
        // repeat an earlier word; glossLines() explains each word once.
        const QStringList words = QStringList{deal.dealtWords[r]} +
                                  others.first(std::min(others.size(), kOthersNamed)) +
                                  QStringList{deal.solution[r].best.word};
        for (const QString& gloss : glossLines(words, define))
            lines << QStringLiteral("  ") + gloss;
    }
    return lines.join(u'\n');
}

} // namespace game
