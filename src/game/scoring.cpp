// Row scores from letter values and bonus codes, and how a score comes about.
#include "scoring.h"

#include <QStringList>

namespace game {

namespace {

int factor(QChar kind) {
    return kind == u'D' ? 2 : kind == u'T' ? 3 : 1;
}

// The parts of a row score, each letter told to visit with its value and the factor its bonus
// puts on it, so the score and its explanation cannot drift apart.
template <typename Text, typename Visit>
int scoreParts(const Text& answer, const BonusCode& code, const TileScores& values, Visit visit) {
    const QChar kind = code.at(0);
    const QChar target = code.at(1);
    const QChar place = code.at(2);
    int letters = 0;
    for (int j = 1; j <= answer.size(); ++j) {
        const int value = letterValue(values, answer.at(j - 1));
        // A position past 9 has two digits, so no one-character place can name it.
        const bool onBonus = target == u'L' && j <= 9 && place == QChar(u'0' + j);
        const int times = onBonus ? factor(kind) : 1;
        visit(answer.at(j - 1), value, times);
        letters += times * value;
    }
    return letters;
}

int wordFactor(const BonusCode& code) {
    return code.at(1) == u'W' ? factor(code.at(0)) : 1;
}

template <typename Text>
int allSevenBonus(const Text& answer) {
    return answer.size() == 7 ? kAllSevenBonus : 0;
}

template <typename Text>
int scoreOf(const Text& answer, const BonusCode& code, const TileScores& values) {
    if (answer.isEmpty())
        return 0;
    const int letters = scoreParts(answer, code, values, [](QChar, int, int) {});
    return letters * wordFactor(code) + allSevenBonus(answer);
}

} // namespace

int rowScore(const QString& answer, const BonusCode& code, const TileScores& values) {
    return scoreOf(answer, code, values);
}

int rowScore(QLatin1StringView answer, const BonusCode& code, const TileScores& values) {
    return scoreOf(answer, code, values);
}

QString scoreWorking(const QString& answer, const BonusCode& code, const TileScores& values) {
    if (answer.isEmpty())
        return {};
    QStringList parts;
    const int letters = scoreParts(answer, code, values, [&](QChar letter, int value, int times) {
        parts << (times == 1 ? QStringLiteral("%1 %2").arg(letter).arg(value)
                             : QStringLiteral("%1 %2\u00d7%3").arg(letter).arg(value).arg(times));
    });
    QString working =
        parts.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + QString::number(letters);
    int total = letters;
    if (const int times = wordFactor(code); times > 1) {
        total *= times;
        working += QStringLiteral(", \u00d7 %1 for the word = %2").arg(times).arg(total);
    }
    if (const int bonus = allSevenBonus(answer); bonus > 0) {
        total += bonus;
        working += QStringLiteral(", + %1 for all seven letters = %2").arg(bonus).arg(total);
    }
    return working;
}

QString finalScoreText(int total) {
    return QStringLiteral("Final Score: ") + QString::number(total);
}

} // namespace game
