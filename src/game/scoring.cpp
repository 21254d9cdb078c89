// SPDX-License-Identifier: GPL-3.0-or-later
// Row scores from letter values and bonus codes, and how a score comes about.
#include "scoring.h"

#include <QStringList>

namespace game {

namespace {

// The parts of a row score, each letter told to visit with its value and the factor its bonus
// puts on it, so the score and its explanation cannot drift apart.
template <typename Text, typename Visit>
int scoreParts(const Text& answer, const Bonus& bonus, const TileScores& values, Visit visit) {
    int letters = 0;
    for (int j = 1; j <= answer.size(); ++j) {
        const int value = letterValue(values, answer.at(j - 1));
        const bool onBonus = bonus.target == Bonus::Target::Letter && bonus.position == j;
        const int times = onBonus ? bonus.factor : 1;
        visit(answer.at(j - 1), value, times);
        letters += times * value;
    }
    return letters;
}

int wordFactor(const Bonus& bonus) {
    return bonus.target == Bonus::Target::Word ? bonus.factor : 1;
}

template <typename Text>
int allSevenBonus(const Text& answer) {
    return answer.size() == 7 ? kAllSevenBonus : 0;
}

template <typename Text>
int scoreOf(const Text& answer, const Bonus& bonus, const TileScores& values) {
    if (answer.isEmpty())
        return 0;
    const int letters = scoreParts(answer, bonus, values, [](QChar, int, int) {});
    return letters * wordFactor(bonus) + allSevenBonus(answer);
}

} // namespace

int rowScore(const QString& answer, const BonusCode& code, const TileScores& values) {
    return scoreOf(answer, decodeBonus(code), values);
}

int rowScore(QLatin1StringView answer, const Bonus& bonus, const TileScores& values) {
    return scoreOf(answer, bonus, values);
}

QString scoreWorking(const QString& answer, const BonusCode& code, const TileScores& values) {
    if (answer.isEmpty())
        return {};
    const Bonus bonus = decodeBonus(code);
    QStringList parts;
    const int letters = scoreParts(answer, bonus, values, [&](QChar letter, int value, int times) {
        parts << (times == 1 ? QStringLiteral("%1 %2").arg(letter).arg(value)
                             : QStringLiteral("%1 %2\u00d7%3").arg(letter).arg(value).arg(times));
    });
    QString working =
        parts.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + QString::number(letters);
    // A letter bonus on a place the word does not reach counts nothing; say so, or it vanishes.
    if (bonus.target == Bonus::Target::Letter && bonus.factor > 1 &&
        bonus.position > answer.size()) {
        const QString place = WordPlace(QString::number(bonus.position));
        const QString missing = place.isEmpty() ? QStringLiteral("no letter %1").arg(bonus.position)
                                                : QStringLiteral("no %1 letter").arg(place);
        working += QStringLiteral("; %1 letter score unused: %2")
                       .arg(bonus.factor == 2 ? QStringLiteral("double") : QStringLiteral("triple"),
                            missing);
    }
    int total = letters;
    if (const int times = wordFactor(bonus); times > 1) {
        total *= times;
        working += QStringLiteral(", \u00d7 %1 for the word = %2").arg(times).arg(total);
    }
    if (const int seven = allSevenBonus(answer); seven > 0) {
        total += seven;
        working += QStringLiteral(", + %1 for all seven letters = %2").arg(seven).arg(total);
    }
    return working;
}

QString finalScoreText(int total) {
    return QStringLiteral("Final Score: ") + QString::number(total);
}

} // namespace game
