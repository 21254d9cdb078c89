// The letter test and the three messages of a failed check.
#include "checking.h"

namespace game {

bool IsWordInQuandrilWord(const QString& sIn, const QString& row) {
    QString s = row.toUpper();
    for (const QChar c : sIn) {
        const qsizetype p = s.indexOf(c, 0, Qt::CaseSensitive);
        if (p < 0)
            return false;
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

} // namespace game
