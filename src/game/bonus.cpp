// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing and describing the row bonuses.
#include "bonus.h"

#include "platform/random.h"

namespace game {

namespace {
// Draws a three-character code for each row and turns such codes back into text for the player.
// Drawing takes its numbers from the caller's random source, and letter bonuses get their position
// digit appended. Both text functions read a code through decodeBonus first, so they agree on its
// meaning, and both take their ordinals from WordPlace by way of placeName.
BonusCode letterBonus(const char* kind, platform::Random& random) {
    return BonusCode(QLatin1StringView(kind) +
                     QString::number(1 + platform::randomBelow(random, 7)));
}
} // namespace

BonusCodes drawBonusCodes(platform::Random& random) {
    BonusCodes codes;
    for (BonusCode& code : codes) {
        // One draw picks the kind, and the limits below are cumulative, so the order of the tests
        // matters: 650 is past 400 and 600 but under 700, which gives a triple letter. Letter
        // bonuses draw again from the same source, so an added or moved draw shifts what later
        // rows get.
        const int x = platform::randomBelow(random, 1000);
        if (x < 400)
            code = kNoBonus;
        else if (x < 600)
            code = letterBonus("DL", random);
        else if (x < 700)
            code = letterBonus("TL", random);
        else if (x < 900)
            code = BonusCode(QStringLiteral("DW-"));
        else
            code = BonusCode(QStringLiteral("TW-"));
    }
    return codes;
}

QString WordPlace(const QString& sIn) {
    static const QString places[] = {QStringLiteral("first"),  QStringLiteral("second"),
                                     QStringLiteral("third"),  QStringLiteral("fourth"),
                                     QStringLiteral("fifth"),  QStringLiteral("sixth"),
                                     QStringLiteral("seventh")};
    // The size test comes first, so sIn[0] is never read from an empty string; the range test
    // keeps the index below within 0 to 6.
    if (sIn.size() != 1 || sIn[0] < u'1' || sIn[0] > u'7')
        return {};
    return places[sIn[0].unicode() - '1'];
}

Bonus decodeBonus(const BonusCode& code) {
    Bonus bonus;
    const QChar kind = code.at(0);
    bonus.factor = kind == u'D' ? 2 : kind == u'T' ? 3 : 1;
    const QChar target = code.at(1);
    bonus.target = target == u'L'   ? Bonus::Target::Letter
                   : target == u'W' ? Bonus::Target::Word
                                    : Bonus::Target::None;
    // A dash, or the null character that at() gives for a short code, fails the digit test and
    // leaves position at 0.
    const QChar place = code.at(2);
    if (place >= u'1' && place <= u'9')
        bonus.position = place.unicode() - u'0';
    return bonus;
}

namespace {
// "first" to "seventh" for positions 1 to 7; "" for any other.
QString placeName(int position) {
    return position >= 1 && position <= 7 ? WordPlace(QString(QChar(u'0' + position))) : QString();
}
} // namespace

QString bonusDescription(const BonusCode& code) {
    const Bonus bonus = decodeBonus(code);
    QString caption;
    if (bonus.factor == 2)
        caption = QStringLiteral("Double ");
    else if (bonus.factor == 3)
        caption = QStringLiteral("Tripple ");
    if (bonus.target == Bonus::Target::Letter)
        caption += QStringLiteral("letter score on the ") + placeName(bonus.position) +
                   QStringLiteral(" letter");
    else if (bonus.target == Bonus::Target::Word)
        caption += QStringLiteral("word score");
    return caption;
}

QString bonusExplanation(const BonusCode& code) {
    const Bonus bonus = decodeBonus(code);
    const QString times = bonus.factor == 2   ? QStringLiteral("twice")
                          : bonus.factor == 3 ? QStringLiteral("three times")
                                              : QString();
    // Factor 1 ends here whatever the target, so "XW-" gets no explanation.
    if (times.isEmpty())
        return {};
    if (bonus.target == Bonus::Target::Letter) {
        const QString place = placeName(bonus.position);
        if (place.isEmpty())
            return {};
        return QStringLiteral("Counts the %1 letter of your word %2, whichever tile it comes from.")
            .arg(place, times);
    }
    if (bonus.target == Bonus::Target::Word) {
        return QStringLiteral("Counts the letters of your whole word %1; the 50 for using all "
                              "seven letters is added after.")
            .arg(times);
    }
    return {};
}

} // namespace game
