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

QString answerBoxName(int row) {
    return QStringLiteral("Row %1 word").arg(row + 1);
}

QString answerBoxDescription(const QString& bonusDescription, const QString& rowLetters) {
    return QStringLiteral("%1. Letters: %2")
        .arg(bonusDescription.isEmpty() ? QStringLiteral("No bonus") : bonusDescription,
             spelled(rowLetters));
}

QString missingLetter(const QString& answer, const QString& rowLetters) {
    static const QStringList ordinals{QString(),
                                      QStringLiteral("second "),
                                      QStringLiteral("third "),
                                      QStringLiteral("fourth "),
                                      QStringLiteral("fifth "),
                                      QStringLiteral("sixth "),
                                      QStringLiteral("seventh ")};
    // Matched as the check matches, each letter used turned into a space.
    const QString row = rowLetters.toUpper();
    QString left = row;
    for (const QChar letter : answer) {
        if (const qsizetype at = left.indexOf(letter); at >= 0) {
            left[at] = u' ';
            continue;
        }
        const qsizetype had = row.count(letter);
        const QString which =
            had < ordinals.size() ? ordinals.at(had) : QStringLiteral("%1th ").arg(had + 1);
        return QStringLiteral("no %1%2 in this row")
            .arg(which, letter == u' ' ? QStringLiteral("space") : QString(letter));
    }
    return {};
}

QString rejectedReason(Fault fault, const QString& answer, const QString& rowLetters) {
    switch (fault) {
    case Fault::CannotBeFormed: {
        const QString missing = missingLetter(answer, rowLetters);
        return missing.isEmpty() ? QStringLiteral("Cannot be formed")
                                 : QStringLiteral("Cannot be formed: ") + missing;
    }
    case Fault::ContainsSpace:
        return QStringLiteral("Contains a space");
    case Fault::NotInDictionary:
        break;
    }
    return QStringLiteral("Not in my dictionary");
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
    const QString where = QStringLiteral("row %1: %2.").arg(failure.row + 1).arg(spelled(answer));
    switch (failure.fault) {
    case Fault::CannotBeFormed: {
        QString missing = missingLetter(answer, rowLetters);
        if (missing.isEmpty())
            return QStringLiteral("Cannot be formed, ") + where;
        missing[0] = missing[0].toUpper();
        return QStringLiteral("Cannot be formed, ") + where + u' ' + missing + u'.';
    }
    case Fault::ContainsSpace:
        return QStringLiteral("Contains a space, ") + where;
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
    return QStringLiteral("New board dealt. %1. %2.")
        .arg(answerBoxName(0), answerBoxDescription(firstBonusDescription, firstRowLetters));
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
