// SPDX-License-Identifier: GPL-3.0-or-later
// Ranking the hall of fame.
#include "ranking.h"

#include <QStringList>

#include <algorithm>

namespace halloffame {

namespace {
const QString kGuest = QStringLiteral("Guest");
}

Table defaultTable() {
    Table table;
    table.fill(Place{kGuest, QStringLiteral("30")});
    return table;
}

int scoreValue(const QString& stored) {
    // toInt stops reading at a NUL, which would pass "9\0junk" off as 9.
    if (stored.contains(QChar(u'\0')))
        return 0;
    bool ok = false;
    const int value = stored.toInt(&ok);
    return ok && value >= 0 && value <= kMaxScore ? value : 0;
}

QString offeredScore(const QString& caption) {
    // No colon gives index -1, so the text from the second character, as the classic Mid would.
    return caption.mid(caption.indexOf(u':') + 2);
}

bool isHighScore(const QString& offered, const QString& tenthScore) {
    return scoreValue(offered) > scoreValue(tenthScore);
}

namespace {
// The score padded to four digits and the name: sorting these as text ranks them by score.
QString rankingEntry(int score, const QString& name) {
    return QStringLiteral("%1").arg(std::clamp(score, 0, kMaxScore), 4, 10, QLatin1Char('0')) +
           name;
}
} // namespace

Table rank(const Table& stored, int score, const QString& name) {
    QStringList entries;
    for (const Place& place : stored)
        entries << rankingEntry(scoreValue(place.score), place.name);
    entries << rankingEntry(score, name);
    std::sort(entries.begin(), entries.end()); // ordinal: code unit by code unit

    // The lowest of the eleven, at index 0, is dropped.
    Table ranked;
    for (int a = kPlaces; a >= 1; --a) {
        const QString& entry = entries.at(a);
        ranked[static_cast<std::size_t>(kPlaces - a)] = {entry.mid(4),
                                                         QString::number(entry.left(4).toInt())};
    }
    return ranked;
}

int placeOf(const Table& table, const Place& entry) {
    const auto at = std::find(table.begin(), table.end(), entry);
    return at == table.end() ? 0 : int(at - table.begin()) + 1;
}

QString enteredPlaceAnnouncement(int place, const Place& entry) {
    return QStringLiteral("You are in place %1 with %2.").arg(QString::number(place), entry.score);
}

QString entryRowNote(const Place& entry) {
    return QStringLiteral("Your entry just now: %1").arg(entry.score);
}

QString entryName(const QString& typed, const QString& fallback) {
    return typed.trimmed().isEmpty() ? fallback : typed;
}

QString fallbackName(const QString& username, const QString& user, const QString& accountName) {
    for (const QString& name : {username, user, accountName}) {
        if (!name.trimmed().isEmpty())
            return name;
    }
    return kGuest;
}

} // namespace halloffame
