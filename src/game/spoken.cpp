// Spoken names for tiles, answer boxes and row scores, and the announcements of deals and checks.
#include "spoken.h"

#include "game/scoring.h"

#include <QStringList>

namespace game {

QString tileName(const QString& letter, int value) {
    if (letter.isEmpty())
        return {};
    return QStringLiteral("%1, %2 %3")
        .arg(letter)
        .arg(value)
        .arg(value == 1 ? QStringLiteral("point") : QStringLiteral("points"));
}

QString answerBoxName(int row, const QString& bonusDescription) {
    return QStringLiteral("Row %1 word, %2")
        .arg(row + 1)
        .arg(bonusDescription.isEmpty() ? QStringLiteral("no bonus") : bonusDescription);
}

QString answerBoxDescription(const QString& rowLetters) {
    QStringList letters;
    for (const QChar letter : rowLetters)
        letters << QString(letter);
    return QStringLiteral("Letters: ") + letters.join(QStringLiteral(", "));
}

QString rowScoreName(int row, const QString& score) {
    return QStringLiteral("Row %1 score: %2").arg(row + 1).arg(score);
}

QString newBoardAnnouncement(const QString& firstBonusDescription, const QString& firstRowLetters) {
    return QStringLiteral("New board dealt. %1. %2.")
        .arg(answerBoxName(0, firstBonusDescription), answerBoxDescription(firstRowLetters));
}

QString scoresAnnouncement(int total, const RowScores& scores) {
    QStringList each;
    for (const int score : scores)
        each << QString::number(score);
    return QStringLiteral("%1. Row scores: %2.")
        .arg(finalScoreText(total), each.join(QStringLiteral(", ")));
}

} // namespace game
