// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame as plain values: the entry test, stored scores and the ranking.
#include "halloffame/ranking.h"

#include <QTest>

using namespace Qt::StringLiterals;
using halloffame::Place;
using halloffame::Table;

namespace {

// The places given, then Guest with 30 down to the tenth.
Table tableOf(std::initializer_list<Place> places) {
    // Starting from the default table keeps the places not given filled. The given ones go in as
    // listed, without sorting, so a ranked table has to be written in rank order. More than ten
    // would be copied past the end.
    Table table = halloffame::defaultTable();
    std::copy(places.begin(), places.end(), table.begin());
    return table;
}

} // namespace

// Scores are stored as text, so much here is about which texts count as numbers. The functions fit
// together as one path: offeredScore takes the score from the final text, isHighScore holds it
// against the tenth place, entryName settles the name, rank enters it and placeOf finds where it
// landed.
class TestRanking : public QObject {
    Q_OBJECT
private slots:
    void entryTest_data();
    void entryTest();
    void storedScores_data();
    void storedScores();
    void offeredScore();
    void ranking_data();
    void ranking();
    void placeOfAnEntry_data();
    void placeOfAnEntry();
    void entryName_data();
    void entryName();
    void fallbackName_data();
    void fallbackName();
};

// A score earns a place only when it is higher than the tenth, so 30 against 30 does not. Both
// arrive as text but are compared as numbers; as text, 9 would beat 30 and 100 would lose to 99.
void TestRanking::entryTest_data() {
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("tenth");
    QTest::addColumn<bool>("earns");
    QTest::newRow("0 against 30") << u"0"_s << u"30"_s << false;
    QTest::newRow("30 against 30") << u"30"_s << u"30"_s << false;
    QTest::newRow("31 against 30") << u"31"_s << u"30"_s << true;
    QTest::newRow("9 against 30") << u"9"_s << u"30"_s << false;
    QTest::newRow("100 against 30") << u"100"_s << u"30"_s << true;
    QTest::newRow("numbers, not text: 100 against 99") << u"100"_s << u"99"_s << true;
    // A missing or unreadable tenth score counts as 0. Any score from 1 up then earns a place, but
    // 0 still does not, since it is not higher.
    QTest::newRow("missing tenth score") << u"1"_s << u""_s << true;
    QTest::newRow("0 against a missing score") << u"0"_s << u""_s << false;
    QTest::newRow("hand-edited tenth score") << u"5"_s << u"lots"_s << true;
}

void TestRanking::entryTest() {
    QFETCH(QString, offered);
    QFETCH(QString, tenth);
    QFETCH(bool, earns);
    QCOMPARE(halloffame::isHighScore(offered, tenth), earns);
}

// A stored score counts only when the whole text is a decimal number from 0 to 9999. The other
// texts here count as 0; they are not cut down to the limit or read in part.
void TestRanking::storedScores_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << u"30"_s << 30;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("highest") << u"9999"_s << 9999;
    QTest::newRow("five digits") << u"10000"_s << 0;
    QTest::newRow("negative") << u"-5"_s << 0;
    QTest::newRow("missing") << u""_s << 0;
    QTest::newRow("words") << u"thirty"_s << 0;
    QTest::newRow("fraction") << u"12.5"_s << 0;
    // The base has to be 10. QString::toInt with base 0 would follow the prefix and read 31.
    QTest::newRow("hexadecimal") << u"0x1F"_s << 0;
    // This is too large for an int, so the conversion itself fails, unlike 10000, which converts
    // and is then over the limit.
    QTest::newRow("huge") << u"99999999999999999999"_s << 0;
    // QStringLiteral takes its length from the literal, so the string has six characters and goes
    // on after the NUL. Reading it as a C string would stop there and give 9.
    QTest::newRow("text after a NUL") << QStringLiteral("9\0junk") << 0;
}

void TestRanking::storedScores() {
    QFETCH(QString, stored);
    QFETCH(int, value);
    QCOMPARE(halloffame::scoreValue(stored), value);
}

void TestRanking::offeredScore() {
    QCOMPARE(halloffame::offeredScore(u"Final Score: 0"_s), u"0"_s);
    QCOMPARE(halloffame::offeredScore(u"Final Score: 193"_s), u"193"_s);
    // The result starts two characters after the first colon, which skips the colon and the space
    // in a final score text. Here the colon is at index 1, so the text from index 3 is left, which
    // is the second colon and c.
    QCOMPARE(halloffame::offeredScore(u"a:b:c"_s), u":c"_s);
}

// Ranking adds the new entry to the ten stored ones, orders the eleven from the highest score down
// and drops the last. The stored table need not be in order.
void TestRanking::ranking_data() {
    QTest::addColumn<Table>("stored");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Table>("ranked");

    const Place guest{u"Guest"_s, u"30"_s};
    QTest::newRow("100 tops the default table")
        << halloffame::defaultTable() << 100 << u"Ann"_s << tableOf({{u"Ann"_s, u"100"_s}});

    // Jo's 9 comes last only when scores are compared as numbers: as text, 9 would stand above 80.
    const Table mixed = tableOf({{u"Ann"_s, u"300"_s},
                                 {u"Bob"_s, u"200"_s},
                                 {u"Cy"_s, u"100"_s},
                                 {u"Di"_s, u"90"_s},
                                 {u"Ed"_s, u"80"_s},
                                 {u"Flo"_s, u"70"_s},
                                 {u"Gus"_s, u"60"_s},
                                 {u"Hal"_s, u"50"_s},
                                 {u"Ivy"_s, u"40"_s},
                                 {u"Jo"_s, u"9"_s}});
    QTest::newRow("lowest of eleven dropped") << mixed << 95 << u"Kim"_s
                                              << tableOf({{u"Ann"_s, u"300"_s},
                                                          {u"Bob"_s, u"200"_s},
                                                          {u"Cy"_s, u"100"_s},
                                                          {u"Kim"_s, u"95"_s},
                                                          {u"Di"_s, u"90"_s},
                                                          {u"Ed"_s, u"80"_s},
                                                          {u"Flo"_s, u"70"_s},
                                                          {u"Gus"_s, u"60"_s},
                                                          {u"Hal"_s, u"50"_s},
                                                          {u"Ivy"_s, u"40"_s}});
    // Kim's 5 is below Jo's 9, so Kim is the eleventh and the table comes back unchanged.
    QTest::newRow("new entry is the lowest and dropped") << mixed << 5 << u"Kim"_s << mixed;
    // Among equal scores the names run backwards, so Bob stays above Bea although Bea is the new
    // entry.
    QTest::newRow("equal scores: later name ranks higher") << mixed << 200 << u"Bea"_s
                                                           << tableOf({{u"Ann"_s, u"300"_s},
                                                                       {u"Bob"_s, u"200"_s},
                                                                       {u"Bea"_s, u"200"_s},
                                                                       {u"Cy"_s, u"100"_s},
                                                                       {u"Di"_s, u"90"_s},
                                                                       {u"Ed"_s, u"80"_s},
                                                                       {u"Flo"_s, u"70"_s},
                                                                       {u"Gus"_s, u"60"_s},
                                                                       {u"Hal"_s, u"50"_s},
                                                                       {u"Ivy"_s, u"40"_s}});
    // In ordinal order a small b comes after a capital G, so bob counts as the later name and
    // ranks above the Guests with the same 30.
    QTest::newRow("equal scores: ordinal, capitals before small letters")
        << halloffame::defaultTable() << 30 << u"bob"_s << tableOf({{u"bob"_s, u"30"_s}});
    // The digits in the name must stay out of the score: 45 ranks as 45 and the name comes back
    // whole.
    QTest::newRow("name starting with digits")
        << halloffame::defaultTable() << 45 << u"007 Bond"_s << tableOf({{u"007 Bond"_s, u"45"_s}});
    // 12345, -3 and x all count as 0 and so fall below the seven Guests with 30. By name the three
    // run Cy, Bob, Ann, which makes Ann the eleventh, and the two that remain are written back
    // with a score of 0.
    QTest::newRow("hand-edited scores count as 0")
        << tableOf({{u"Ann"_s, u"12345"_s}, {u"Bob"_s, u"-3"_s}, {u"Cy"_s, u"x"_s}}) << 31
        << u"Dee"_s
        << tableOf({{u"Dee"_s, u"31"_s},
                    guest,
                    guest,
                    guest,
                    guest,
                    guest,
                    guest,
                    guest,
                    {u"Cy"_s, u"0"_s},
                    {u"Bob"_s, u"0"_s}});
    // The empty place counts as 0 and is the lowest of the eleven, so Bo's entry pushes it out and
    // the eight Guests stay.
    QTest::newRow("missing places")
        << tableOf({{u"Ann"_s, u"50"_s}, {u""_s, u""_s}}) << 40 << u"Bo"_s
        << tableOf({{u"Ann"_s, u"50"_s}, {u"Bo"_s, u"40"_s}});
}

void TestRanking::ranking() {
    QFETCH(Table, stored);
    QFETCH(int, score);
    QFETCH(QString, name);
    QFETCH(Table, ranked);
    const Table result = halloffame::rank(stored, score, name);
    // Name and score are compared apart, so a failure prints the text that differs.
    for (int k = 0; k < halloffame::kPlaces; ++k) {
        QCOMPARE(result[k].name, ranked[k].name);
        QCOMPARE(result[k].score, ranked[k].score);
    }
}

// Places count from 1, and 0 means that the entry is not in the table. Name and score must both
// match, so Ann with 105 is not Ann with 104.
void TestRanking::placeOfAnEntry_data() {
    QTest::addColumn<Table>("table");
    QTest::addColumn<Place>("entry");
    QTest::addColumn<int>("place");
    const Place ann{u"Ann"_s, u"104"_s};
    QTest::newRow("first") << tableOf({ann}) << ann << 1;
    QTest::newRow("below others") << tableOf({{u"Bo"_s, u"200"_s}, ann}) << ann << 2;
    // The same entry stands in places 2 and 3, and the search from the top stops at 2.
    QTest::newRow("tied with its name: the first of the two")
        << tableOf({{u"Bo"_s, u"200"_s}, ann, ann}) << ann << 2;
    QTest::newRow("the name with another score is not the entry")
        << tableOf({{u"Ann"_s, u"105"_s}}) << ann << 0;
    QTest::newRow("pushed out") << tableOf({}) << ann << 0;
    Table last = halloffame::defaultTable();
    last[9] = {u" Dee "_s, u"31"_s};
    // The spaces around the name belong to it, so the search must not trim them. Index 9 is place
    // 10.
    QTest::newRow("tenth, the name as typed") << last << Place{u" Dee "_s, u"31"_s} << 10;
}

void TestRanking::placeOfAnEntry() {
    QFETCH(Table, table);
    QFETCH(Place, entry);
    QFETCH(int, place);
    QCOMPARE(halloffame::placeOf(table, entry), place);
    // There is no place to announce for an entry that was pushed out. For the others the place
    // goes into the sentence as placeOf gives it, with no 1 added.
    if (place > 0) {
        QCOMPARE(halloffame::enteredPlaceAnnouncement(place, entry),
                 u"You are in place %1 with %2."_s.arg(place).arg(entry.score));
    }
}

// White space only decides whether a name was typed at all. A name with anything else in it is
// stored untouched, spaces included; a blank or cancelled one gives way to the fallback passed in.
void TestRanking::entryName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("as typed") << u"Ann"_s << u"Ann"_s;
    QTest::newRow("surrounding spaces kept") << u"  Dee  "_s << u"  Dee  "_s;
    QTest::newRow("cancelled") << QString() << u"user"_s;
    QTest::newRow("spaces only") << u"   "_s << u"user"_s;
    QTest::newRow("a tab and a line end") << u"\t\n"_s << u"user"_s;
}

void TestRanking::entryName() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(halloffame::entryName(typed, u"user"_s), stored);
}

// The three sources are tried from left to right and the first usable one wins. A username of
// spaces is passed over like an unset one, and Guest is the last resort, so the name is not left
// empty.
void TestRanking::fallbackName_data() {
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("name");
    QTest::newRow("username set") << u"ann"_s << u"root"_s << u"root"_s << u"ann"_s;
    QTest::newRow("username unset") << u""_s << u"bob"_s << u"root"_s << u"bob"_s;
    QTest::newRow("username blank") << u"  "_s << u"bob"_s << u"root"_s << u"bob"_s;
    QTest::newRow("only the account") << u""_s << u""_s << u"cy"_s << u"cy"_s;
    QTest::newRow("nothing at all") << u""_s << u""_s << u""_s << u"Guest"_s;
}

void TestRanking::fallbackName() {
    QFETCH(QString, username);
    QFETCH(QString, user);
    QFETCH(QString, account);
    QFETCH(QString, name);
    QCOMPARE(halloffame::fallbackName(username, user, account), name);
}

QTEST_GUILESS_MAIN(TestRanking)
#include "tst_ranking.moc"
