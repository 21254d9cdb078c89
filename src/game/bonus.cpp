// Drawing and describing the row bonuses.
#include "bonus.h"

#include "platform/random.h"

namespace game {

namespace {
BonusCode letterBonus(const char* kind, platform::Random& random) {
    return BonusCode(QLatin1StringView(kind) +
                     QString::number(1 + platform::randomBelow(random, 7)));
}
} // namespace

BonusCodes drawBonusCodes(platform::Random& random) {
    BonusCodes codes;
    for (BonusCode& code : codes) {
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
    if (sIn.size() != 1 || sIn[0] < u'1' || sIn[0] > u'7')
        return {};
    return places[sIn[0].unicode() - '1'];
}

QString bonusDescription(const BonusCode& code) {
    QString caption;
    if (code.at(0) == u'D')
        caption = QStringLiteral("Double ");
    else if (code.at(0) == u'T')
        caption = QStringLiteral("Tripple ");
    if (code.at(1) == u'L')
        caption += QStringLiteral("letter score on the ") + WordPlace(QString(code.at(2))) +
                   QStringLiteral(" letter");
    else if (code.at(1) == u'W')
        caption += QStringLiteral("word score");
    return caption;
}

QString bonusExplanation(const BonusCode& code) {
    const QChar kind = code.at(0);
    const QString times = kind == u'D'   ? QStringLiteral("twice")
                          : kind == u'T' ? QStringLiteral("three times")
                                         : QString();
    if (times.isEmpty())
        return {};
    if (code.at(1) == u'L') {
        const QString place = WordPlace(QString(code.at(2)));
        if (place.isEmpty())
            return {};
        return QStringLiteral("Counts the %1 letter of your word %2, whichever tile it comes from.")
            .arg(place, times);
    }
    if (code.at(1) == u'W') {
        return QStringLiteral("Counts the letters of your whole word %1; the 50 for using all "
                              "seven letters is added after.")
            .arg(times);
    }
    return {};
}

} // namespace game
