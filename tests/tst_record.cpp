// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record as plain values: shares of the best, the standing built from stored deals,
// and the texts a tooltip and a screen reader give.
#include "game/reveal.h"
#include "platform/storage.h"
#include "record/record.h"
#include "record/share.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using record::PlayedDeal;
using record::Record;

namespace {

// Every age and every expected text below is counted from this fixed day, so the results don't
// depend on the machine's clock: 20 days before it is 25 November, and 400 days before it is 10
// November 2025.
const QDate kToday(2026, 12, 15);

// The smallest int stands for a day that could not be read and gives an invalid date. It has to be
// tested before the subtraction, because negating it would overflow. A negative daysAgo gives a
// day after kToday.
PlayedDeal played(int daysAgo, int score, int best, int sevens = 0) {
    return {daysAgo == std::numeric_limits<int>::min() ? QDate() : kToday.addDays(-daysAgo), score,
            best, sevens};
}

} // namespace

// Qt Test runs these slots in the order they are declared, and calls a slot once for each row of
// the _data slot that shares its name. No slot leaves values behind for another.
class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void share_data();
    void share();
    void recordOfPlayedDeals();
    void chartKeepsTheLastDeals();
    void skippedDealsCountInNothing();
    void endings_data();
    void endings();
    void noDealsYet();
    void recordText();
    void recordedDealOfAFinishedOne();
    void playedDealOfAFinishedOne();
    void folder_data();
    void folder();
    void failureText();
};

// A share is a rounded percentage held between 0 and 100, where the two ends are kept for what
// they say: 100 for a best that was reached, 0 for no points at all.
void TestRecord::share_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("best");
    QTest::addColumn<int>("percent");
    QTest::newRow("rounded down") << 286 << 338 << 85;
    QTest::newRow("rounded up") << 287 << 338 << 85;
    QTest::newRow("a half, up") << 1 << 200 << 1;
    QTest::newRow("exactly half") << 169 << 338 << 50;
    // 337 of 338 is 99.7 %, which plain rounding would turn into 100, so the result stops at 99
    // while the score is below the best.
    QTest::newRow("one short of the best is not 100") << 337 << 338 << 99;
    QTest::newRow("411 of 412 is not 100") << 411 << 412 << 99;
    // The same care at the low end: 0.24 % would round to 0, and is lifted to 1 because a point
    // was scored.
    QTest::newRow("1 of 412 is not 0") << 1 << 412 << 1;
    QTest::newRow("the best") << 338 << 338 << 100;
    QTest::newRow("a point is not 0") << 1 << 1000 << 1;
    QTest::newRow("nothing") << 0 << 338 << 0;
    // There is nothing to divide by here, so this case has to be settled before any division.
    QTest::newRow("a best of nothing, reached") << 0 << 0 << 100;
    QTest::newRow("hand-edited: above the best") << 400 << 338 << 100;
    QTest::newRow("hand-edited: negative score") << -5 << 338 << 0;
    QTest::newRow("hand-edited: negative best") << 0 << -10 << 100;
    const int most = std::numeric_limits<int>::max();
    // A hundred times this score does not fit in an int, so the percentage has to be worked out in
    // a wider type.
    QTest::newRow("the largest numbers") << most - 1 << most << 99;
}

void TestRecord::share() {
    QFETCH(int, score);
    QFETCH(int, best);
    QFETCH(int, percent);
    QCOMPARE(record::sharePercent(score, best), percent);
}

// The deals are deliberately not in order of day, so buildRecord cannot take the first as the
// oldest or the last as the newest.
void TestRecord::recordOfPlayedDeals() {
    // This has to be the same value that played() tests for, or the deal would get a real date.
    const int noDay = std::numeric_limits<int>::min();
    const QList<PlayedDeal> deals{
        played(40, 150, 300, 1), // 50 %, the first day
        played(6, 290, 290, 2),  // 100 %, the oldest recent day
        played(7, 10, 300),      // 3 %, a day too old to be recent, stored after a later one
        played(0, 200, 400),     // 50 %
        played(0, 290, 300, 1),  // 97 %, the same score as the best, a lower share
        played(1, 0, 250),       // 0 %
        played(-1, 100, 100),    // 100 %, tomorrow: the clock was set back since
        played(noDay, 50, 100),  // 50 %, a day that could not be read
        played(2, 372, 380),     // 98 %, the highest score, but not the best share
    };
    const Record record = record::buildRecord(deals, kToday);
    // The undated deal and tomorrow's both count here, in the average and in the chart. They are
    // left out only where a day is needed.
    QCOMPARE(record.deals, 9);
    // The unreadable day must be passed over when the earliest is sought.
    QCOMPARE(record.since, kToday.addDays(-40));
    QCOMPARE(record.averageShare, 61); // 548 / 9 = 60.9
    // Best by share; of two at 100 %, the higher score.
    QVERIFY(record.bestDeal);
    QCOMPARE(*record.bestDeal, deals[1]);
    QCOMPARE(record.sevenLetterWords, 4);
    // The seven days include today, so they reach back six: the deal of seven days ago falls just
    // outside, and the two deals of today make one day.
    QCOMPARE(record.daysPlayedRecently, 4); // today, yesterday, two and six days ago
    // Shares stay in stored order and are not sorted by day: the 3 from seven days ago follows the
    // 100 from six days ago.
    QCOMPARE(record.recentShares, (QList<int>{50, 100, 3, 50, 97, 0, 100, 50, 98}));
}

// A board replaced or closed untouched is kept, and counts in no figure, day or bar; a deal closed
// with the window counts as any played one.
void TestRecord::skippedDealsCountInNothing() {
    QList<PlayedDeal> deals{played(3, 150, 300, 1), played(1, 300, 300, 2)};
    // Set before the list is copied, so that both records compared at the end hold the same closed
    // deal.
    deals[1].ending = record::Ending::Closed;
    QList<PlayedDeal> withSkipped = deals;
    // Each skipped deal would show if it were counted: the one 30 days ago would move the first
    // day back, those of today would add a day played, and three shares of 0 would pull the
    // average from 75 down to 30.
    for (const int day : {30, 0, 0}) {
        PlayedDeal skipped = played(day, 0, 300);
        skipped.ending = record::Ending::Skipped;
        withSkipped.insert(1, skipped);
    }
    const Record record = record::buildRecord(withSkipped, kToday);
    QCOMPARE(record.deals, 2);
    QCOMPARE(record.since, kToday.addDays(-3));
    QCOMPARE(record.averageShare, 75);
    QCOMPARE(record.daysPlayedRecently, 2);
    QCOMPARE(record.recentShares, (QList<int>{50, 100}));
    QCOMPARE(record::recordText(record), record::recordText(record::buildRecord(deals, kToday)));
}

// Touched decides first: an untouched deal is skipped whether or not the window was closed, and
// closed matters only for a touched one.
void TestRecord::endings_data() {
    QTest::addColumn<bool>("touched");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<record::Ending>("ending");
    QTest::addColumn<QString>("stored");
    QTest::newRow("played to its end") << true << false << record::Ending::Played << u"played"_s;
    QTest::newRow("closed with the window")
        << true << true << record::Ending::Closed << u"closed"_s;
    QTest::newRow("replaced untouched")
        << false << false << record::Ending::Skipped << u"skipped"_s;
    QTest::newRow("closed untouched") << false << true << record::Ending::Skipped << u"skipped"_s;
}

// Goes the whole way round, from the two flags to the ending, to its stored word and back, so a
// word changed in only one direction fails here.
void TestRecord::endings() {
    QFETCH(bool, touched);
    QFETCH(bool, closed);
    QFETCH(record::Ending, ending);
    QFETCH(QString, stored);
    QCOMPARE(record::dealEnding(touched, closed), ending);
    QCOMPARE(record::endingText(ending), stored);
    QCOMPARE(record::endingFromText(stored), ending);
    // What a hand edit leaves is a played deal, as every deal before endings were kept.
    QCOMPARE(record::endingFromText(u"CLOSED"_s), record::Ending::Played);
}

void TestRecord::chartKeepsTheLastDeals() {
    QList<PlayedDeal> deals;
    // With a best of 100 each deal's share equals its index, so the bars tell which deals were
    // kept.
    for (int i = 0; i < record::kChartDeals + 5; ++i)
        deals << played(0, i, 100);
    const Record record = record::buildRecord(deals, kToday);
    QCOMPARE(record.recentShares.size(), record::kChartDeals);
    // The five oldest deals, with shares 0 to 4, have dropped out of the chart.
    QCOMPARE(record.recentShares.first(), 5);
    QCOMPARE(record.recentShares.last(), record::kChartDeals + 4);
    // The average covers all the deals and not just the bars: 5 to 24 alone would give 290 / 20 =
    // 14.5. The 12 is written out for a chart of 20, so it has to change along with kChartDeals.
    QCOMPARE(record.averageShare, 12); // 0 to 24: 300 / 25
}

// An empty list must not lead to a division by the number of deals, and the text becomes a
// sentence of its own instead of a list of zeros.
void TestRecord::noDealsYet() {
    const Record record = record::buildRecord({}, kToday);
    QCOMPARE(record.deals, 0);
    QVERIFY(!record.since.isValid());
    QVERIFY(!record.bestDeal);
    QCOMPARE(record::recordText(record), u"Your record: no deals yet."_s);
}

void TestRecord::recordText() {
    // The shares are 50, 100 and 85, so the average is 235 / 3 = 78.3, shown as 78. The deal of 20
    // days ago is too old for the days played, which leaves 2.
    const Record three = record::buildRecord(
        {played(20, 150, 300, 1), played(3, 338, 338, 2), played(0, 286, 338)}, kToday);
    // The summary is the text's first line with the average joined on, and has no full stop at its
    // end.
    QCOMPARE(record::recordSummary(three),
             u"Your record: 3 deals since 25 November, average 78% of the best"_s);
    // A day of another year says which.
    QCOMPARE(record::recordSummary(record::buildRecord({played(400, 1, 2)}, kToday)),
             u"Your record: 1 deal since 10 November 2025, average 50% of the best"_s);
    QCOMPARE(record::recordText(three),
             u"Your record: 3 deals since 25 November.\n"
             "Average share of the best: 78%.\n"
             "Best deal: 100% (338 of 338), 12 December.\n"
             "Seven-letter words found: 3.\n"
             "Days played of the last 7: 2.\n"
             "Share of the best, last 3 deals, oldest first:\n50%, 100%, 85%."_s);
    // One deal, on a day that could not be read.
    QCOMPARE(record::recordText(
                 record::buildRecord({played(std::numeric_limits<int>::min(), 5, 10)}, kToday)),
             u"Your record: 1 deal.\n"
             "Average share of the best: 50%.\n"
             "Best deal: 50% (5 of 10).\n"
             "Seven-letter words found: 0.\n"
             "Days played of the last 7: 0.\n"
             "Share of the best, last 1 deal, oldest first:\n50%."_s);
}

// offeredScore becomes the score and bestTotal the best, while the bonus codes turn into plain
// strings in the same order.
void TestRecord::recordedDealOfAFinishedOne() {
    game::FinishedDeal deal;
    deal.dealtWords = {u"HICCUPS"_s, u"FACADES"_s, u"THAWING"_s, u"BATCHED"_s, u"ENAMELS"_s};
    deal.codes = {game::BonusCode(u"---"_s), game::BonusCode(u"DL3"_s), game::BonusCode(u"TW-"_s),
                  game::BonusCode(u"TL7"_s), game::BonusCode(u"DW-"_s)};
    deal.offeredScore = 120;
    deal.bestTotal = 300;
    const QDateTime at(kToday, QTime(20, 15));
    record::RecordedDeal recorded = game::recordedDeal(deal, at);
    QCOMPARE(recorded.finished, at);
    QCOMPARE(recorded.score, 120);
    QCOMPARE(recorded.best, 300);
    QCOMPARE(recorded.dealtWords, deal.dealtWords);
    QCOMPARE(recorded.bonusCodes,
             (std::array<QString, 5>{u"---"_s, u"DL3"_s, u"TW-"_s, u"TL7"_s, u"DW-"_s}));
    QCOMPARE(recorded.answers, game::Rows{}); // no check passed
    // Empty rows must keep their places, since an answer belongs to the dealt word at the same
    // index.
    deal.passedAnswers = game::Rows{u"HICCUPS"_s, u"FACE"_s, {}, {}, {}};
    QCOMPARE(game::recordedDeal(deal, at).answers, *deal.passedAnswers);
}

// Only answers of exactly seven letters are counted: HICCUPS and TEACHES make 2, while FACE, the
// empty row and the six letters of ENAMEL add nothing. The dealt words, all of seven letters, must
// not be counted.
void TestRecord::playedDealOfAFinishedOne() {
    record::RecordedDeal deal;
    // The last second of the day still belongs to that day.
    deal.finished = QDateTime(kToday, QTime(23, 59, 59));
    deal.score = 120;
    deal.best = 200;
    deal.dealtWords = {u"HICCUPS"_s, u"FACADES"_s, u"THAWING"_s, u"BATCHED"_s, u"ENAMELS"_s};
    deal.answers = {u"HICCUPS"_s, u"FACE"_s, QString(), u"TEACHES"_s, u"ENAMEL"_s};
    QCOMPARE(record::playedDeal(deal), (PlayedDeal{kToday, 120, 200, 2}));
    // A clock past the year 9999: a time no date can be written of, so a day unknown.
    deal.finished = QDateTime(QDate(10000, 1, 1), QTime(0, 0));
    QCOMPARE(record::finishedText(deal.finished), QString());
    // Losing the day costs nothing else: score, best and the count of sevens are still there.
    QCOMPARE(record::playedDeal(deal), (PlayedDeal{QDate(), 120, 200, 2}));
}

// An absolute dataHome wins. Otherwise the folder is .local/share under home, which must be
// absolute too, since a relative path would depend on where the game was started. A slash at the
// end is not doubled.
void TestRecord::folder_data() {
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("folder");
    QTest::newRow("XDG_DATA_HOME") << u"/data"_s << u"/home/ann"_s << u"/data/Quandril"_s;
    QTest::newRow("with a slash at the end") << u"/data/"_s << u""_s << u"/data/Quandril"_s;
    QTest::newRow("unset") << u""_s << u"/home/ann"_s << u"/home/ann/.local/share/Quandril"_s;
    QTest::newRow("relative, so ignored")
        << u"data"_s << u"/home/ann"_s << u"/home/ann/.local/share/Quandril"_s;
    QTest::newRow("no home") << u""_s << u""_s << u""_s;
    QTest::newRow("a relative home") << u""_s << u"ann"_s << u""_s;
}

// Both paths are passed in as arguments, so the rows need not change the environment of the test.
void TestRecord::folder() {
    QFETCH(QString, dataHome);
    QFETCH(QString, home);
    QFETCH(QString, folder);
    QCOMPARE(record::recordFolder(dataHome, home), folder);
}

void TestRecord::failureText() {
    using platform::Failure;
    // The braces fill Failure by position, so the order here has to follow its fields. The copy
    // may be left out because only a file set aside has one to name.
    const auto text = [](Failure::File file, Failure::Kind kind, const QString& folder,
                         const QString& cause, const QString& copy = {}) {
        return platform::failureText({file, kind, folder, cause, copy});
    };
    QCOMPARE(text(Failure::RecordFile, Failure::NotSaved, u"~/data"_s, u"the disk is full"_s),
             u"Your record could not be saved in ~/data: the disk is full."_s);
    QCOMPARE(text(Failure::RecordFile, Failure::NotRead, u"~/data"_s, u"its folder is read-only"_s),
             u"Your record could not be read in ~/data: its folder is read-only."_s);
    // Here the cause moves into brackets, because the sentence goes on to say where the old file
    // went.
    QCOMPARE(text(Failure::RecordFile, Failure::SetAside, u"~/data"_s,
                  u"its deal table has no column answer3"_s, u"record.sqlite.unparsable.2"_s),
             u"Your record in ~/data could not be used (its deal table has no column answer3): "
             "kept as record.sqlite.unparsable.2, and a new one begun."_s);
    // The file picks the subject of the sentence: the settings hold the hall of fame, so that is
    // what the player is told about.
    QCOMPARE(
        text(Failure::SettingsFile, Failure::NotSaved, u"~/.config/Quandril"_s,
             u"Quandril.conf is read-only"_s),
        u"The hall of fame could not be saved in ~/.config/Quandril: Quandril.conf is read-only."_s);
    // Where no folder is known, there is none to name.
    QCOMPARE(text(Failure::SettingsFile, Failure::NotRead, QString(),
                  u"neither XDG_CONFIG_HOME nor HOME is an absolute path"_s),
             u"The hall of fame cannot be kept: neither XDG_CONFIG_HOME nor HOME is an absolute "
             "path."_s);
}

// Makes a main without a GUI application, so the test runs with no display. The moc file is
// included after it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
