// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record, built from the stored deals, and its texts.
#include "record.h"

#include "record/share.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>

namespace record {

namespace {

QString dayText(QDate date, QDate today) {
    // The game speaks English whatever the desktop's language, its dates included.
    return QLocale::c().toString(date, date.year() == today.year() ? QStringLiteral("d MMMM")
                                                                   : QStringLiteral("d MMMM yyyy"));
}

QString counted(qint64 count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1StringView(count == 1 ? one : many));
}

// "15 deals since 3 December", or "1 deal" when no deal has a day.
QString dealsSince(const Record& record) {
    QString text = counted(record.deals, "deal", "deals");
    if (record.since.isValid())
        text += QStringLiteral(" since ") + dayText(record.since, record.today);
    return text;
}

bool betterDeal(const PlayedDeal& deal, const PlayedDeal& than) {
    const int share = sharePercent(deal.score, deal.best);
    const int thanShare = sharePercent(than.score, than.best);
    return share != thanShare ? share > thanShare : deal.score > than.score;
}

} // namespace

Ending dealEnding(bool touched, bool closed) {
    return !touched ? Ending::Skipped : closed ? Ending::Closed : Ending::Played;
}

QString endingText(Ending ending) {
    switch (ending) {
    case Ending::Closed:
        return QStringLiteral("closed");
    case Ending::Skipped:
        return QStringLiteral("skipped");
    case Ending::Played:
        break;
    }
    return QStringLiteral("played");
}

Ending endingFromText(QStringView text) {
    return text == u"closed"    ? Ending::Closed
           : text == u"skipped" ? Ending::Skipped
                                : Ending::Played;
}

QString finishedText(const QDateTime& finished) {
    // Qt writes no year past 9999, nor before year 0: SQLite's date functions read neither.
    return finished.toOffsetFromUtc(finished.offsetFromUtc()).toString(Qt::ISODate);
}

PlayedDeal playedDeal(const RecordedDeal& deal) {
    // An answer that passed a check of seven letters used every letter of its row.
    const auto sevens = std::count_if(deal.answers.begin(), deal.answers.end(),
                                      [](const QString& answer) { return answer.size() == 7; });
    const QDate day = finishedText(deal.finished).isEmpty() ? QDate() : deal.finished.date();
    return {day, deal.score, deal.best, int(sevens), deal.ending};
}

Record buildRecord(const QList<PlayedDeal>& stored, QDate today) {
    QList<PlayedDeal> deals = stored;
    deals.removeIf([](const PlayedDeal& deal) { return deal.ending == Ending::Skipped; });
    Record record;
    record.today = today;
    record.deals = int(deals.size());
    qint64 shares = 0;
    std::array<bool, kRecentDays> playedOn{};
    for (const PlayedDeal& deal : deals) {
        const int share = sharePercent(deal.score, deal.best);
        shares += share;
        record.sevenLetterWords += std::max(deal.sevenLetterWords, 0);
        if (!record.bestDeal || betterDeal(deal, *record.bestDeal))
            record.bestDeal = deal;
        if (!deal.date.isValid())
            continue;
        if (!record.since.isValid() || deal.date < record.since)
            record.since = deal.date;
        // A day ahead of today (the clock set back since) is not recent.
        const qint64 daysAgo = deal.date.daysTo(today);
        if (daysAgo >= 0 && daysAgo < kRecentDays)
            playedOn[std::size_t(daysAgo)] = true;
    }
    if (record.deals > 0)
        record.averageShare = int((shares + record.deals / 2) / record.deals);
    record.daysPlayedRecently = int(std::count(playedOn.begin(), playedOn.end(), true));
    for (qsizetype i = std::max<qsizetype>(0, deals.size() - kChartDeals); i < deals.size(); ++i)
        record.recentShares << sharePercent(deals[i].score, deals[i].best);
    return record;
}

QString recordText(const Record& record) {
    if (record.deals == 0)
        return QStringLiteral("Your record: no deals yet.");
    QStringList lines{QStringLiteral("Your record: ") + dealsSince(record) + u'.'};
    lines << QStringLiteral("Average share of the best: %1%.").arg(record.averageShare);
    if (const std::optional<PlayedDeal>& best = record.bestDeal) {
        // Best by the share of the best, which the chart shows, with the score it came to.
        QString line = QStringLiteral("Best deal: %1% (%2 of %3)")
                           .arg(sharePercent(best->score, best->best))
                           .arg(best->score)
                           .arg(best->best);
        if (best->date.isValid())
            line += QStringLiteral(", ") + dayText(best->date, record.today);
        lines << line + u'.';
    }
    lines << QStringLiteral("Seven-letter words found: %1.").arg(record.sevenLetterWords);
    lines << QStringLiteral("Days played of the last %1: %2.")
                 .arg(kRecentDays)
                 .arg(record.daysPlayedRecently);
    QStringList shares;
    for (const int share : record.recentShares)
        shares << QStringLiteral("%1%").arg(share);
    // On a line of their own: twenty shares make a long one.
    lines << QStringLiteral("Share of the best, last %1, oldest first:\n%2.")
                 .arg(counted(record.recentShares.size(), "deal", "deals"),
                      shares.join(QStringLiteral(", ")));
    return lines.join(u'\n');
}

QString recordSummary(const Record& record) {
    return QStringLiteral("Your record: %1, average %2% of the best")
        .arg(dealsSince(record))
        .arg(record.averageShare);
}

QString recordFolder(const QString& xdgDataHome, const QString& home) {
    // A relative XDG_DATA_HOME is to be ignored, as the desktop's rules say.
    if (QDir::isAbsolutePath(xdgDataHome))
        return QDir::cleanPath(xdgDataHome + QStringLiteral("/Quandril"));
    if (QDir::isAbsolutePath(home))
        return QDir::cleanPath(home + QStringLiteral("/.local/share/Quandril"));
    return {};
}

} // namespace record
