// SPDX-License-Identifier: GPL-3.0-or-later
// Spoken names for tiles, answer boxes and row scores, and the announcements of deals and checks.
#include "spoken.h"

#include "game/scoring.h"
#include "record/share.h"

#include <QStringList>

namespace game {

QString tileName(const QString& letter, int value) {
    if (letter.isEmpty())
        return {};
    // Only a value of exactly 1 takes the singular: 0 is spoken as "0 points".
    return QStringLiteral("%1, %2 %3")
        .arg(letter)
        .arg(value)
        .arg(value == 1 ? QStringLiteral("point") : QStringLiteral("points"));
}

// row counts from 0, so 0 is spoken as "Row 1"; an empty description becomes "no bonus" rather
// than leaving the phrase hanging after its comma.
QString answerBoxName(int row, const QString& bonusDescription) {
    return QStringLiteral("Row %1 word, %2")
        .arg(row + 1)
        .arg(bonusDescription.isEmpty() ? QStringLiteral("no bonus") : bonusDescription);
}

QString answerBoxDescription(const QString& rowLetters) {
    return QStringLiteral("Letters: ") + spelled(rowLetters);
}

// Works one QChar at a time; separators go only between items, so "A B" gives "A, space, B" and an
// empty text gives "".
QString spelled(const QString& letters) {
    QStringList each;
    for (const QChar letter : letters)
        each << (letter == u' ' ? QStringLiteral("space") : QString(letter));
    return each.join(QStringLiteral(", "));
}

QString failureAnnouncement(const CheckFailure& failure, const QString& answer,
                            const QString& rowLetters) {
    // Shared by all three faults; it starts in lower case because the reason goes before it, and
    // brings its own full stop.
    const QString where = QStringLiteral("row %1: %2.").arg(failure.row + 1).arg(spelled(answer));
    switch (failure.fault) {
    case Fault::CannotBeFormed:
        return QStringLiteral("Cannot be formed, ") + where + u' ' +
               answerBoxDescription(rowLetters) + u'.';
    case Fault::ContainsSpace:
        return QStringLiteral("Contains a space, ") + where;
    // Leaves the switch for the return below, which also serves any value without a case, so every
    // path returns a text.
    case Fault::NotInDictionary:
        break;
    }
    return QStringLiteral("Not in my dictionary, ") + where;
}

QString rowScoreName(int row, const QString& score) {
    return QStringLiteral("Row %1 score: %2").arg(row + 1).arg(score);
}

QString newBoardAnnouncement() {
    return QStringLiteral("New board dealt.");
}

QString newBoardAnnouncement(const QString& firstBonusDescription, const QString& firstRowLetters) {
    // Both texts go in with one arg() call, so a percent sign followed by a digit in the first is
    // not taken for a marker.
    return QStringLiteral("New board dealt. %1. %2.")
        .arg(answerBoxName(0, firstBonusDescription), answerBoxDescription(firstRowLetters));
}

QString dealOverAnnouncement(int offeredScore, int bestTotal) {
    // The last percent sign has no digit after it, so arg() leaves it to be spoken: 61 gives
    // "61%."
    return QStringLiteral("Deal over: %1 of %2 possible, %3%.")
        .arg(offeredScore)
        .arg(bestTotal)
        .arg(record::sharePercent(offeredScore, bestTotal));
}

QString scoresAnnouncement(int total, const RowScores& scores) {
    QStringList each;
    // Rows that scored 0 are kept, so a score's position in the list still tells its row.
    for (const int score : scores)
        each << QString::number(score);
    return QStringLiteral("%1. Row scores: %2.")
        .arg(finalScoreText(total), each.join(QStringLiteral(", ")));
}

} // namespace game
