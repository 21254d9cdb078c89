// Row scores from letter values and bonus codes.
#include "scoring.h"

namespace game {

namespace {
int factor(QChar kind) {
    return kind == u'D' ? 2 : kind == u'T' ? 3 : 1;
}
} // namespace

int rowScore(const QString& answer, const BonusCode& code, const TileScores& values) {
    if (answer.isEmpty())
        return 0;
    const QChar kind = code.at(0);
    const QChar target = code.at(1);
    const QChar place = code.at(2);
    int letters = 0;
    for (int j = 1; j <= answer.size(); ++j) {
        const int value = letterValue(values, answer.at(j - 1));
        // A position past 9 has two digits, so no one-character place can name it.
        const bool onBonus = target == u'L' && j <= 9 && place == QChar(u'0' + j);
        letters += onBonus ? factor(kind) * value : value;
    }
    const int wordFactor = target == u'W' ? factor(kind) : 1;
    return letters * wordFactor + (answer.size() == 7 ? kAllSevenBonus : 0);
}

QString finalScoreText(int total) {
    return QStringLiteral("Final Score: ") + QString::number(total);
}

} // namespace game
