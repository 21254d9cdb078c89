// SPDX-License-Identifier: GPL-3.0-or-later
// Letter values, the random draws, shuffling and dealing, and the start-up seed.
#include "fakes.h"
#include "game/dealing.h"
#include "game/lettervalues.h"
#include "game/seeding.h"
#include "wordlist/wordlist.h"

#include <QTest>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using fakes::ScriptedRandom;

namespace {

// Puts the characters in order, so that two strings compare equal when one is a rearrangement of
// the other. The tests use it wherever the shuffle order is left open.
QString sorted(QString text) {
    std::sort(text.begin(), text.end());
    return text;
}

// A generator that breaks its promise and returns exactly 1.
class BrokenRandom final : public platform::Random {
public:
    double next() override { return 1.0; }
    void seed(std::span<const quint32> /*material*/) override {}
};

} // namespace

// Checks the game's rules of chance without a window. Most tests pass a ScriptedRandom, which
// hands out the scripted draws first and then goes on with draws of its own, so a test can fix the
// exact outcome, count the draws or sample a distribution. The order of draws is part of what is
// tested: for each row one draw picks the word, then the shuffle draws its positions.
class TestDealing : public QObject {
    Q_OBJECT
private slots:
    void letterValues();
    void randomBelowStaysInRange();
    void shuffleTakesEachPositionOnce();
    void shuffleFinishesWithAnyCharacter();
    void shuffleIsUniform();
    void dealsOnlyDealableEntriesUpperCased();
    void oneDrawPerRowWhateverTheList();
    void dealableWordsEquallyLikely();
    void dealsFromASingleWord();
    void noDealableWordDealsNothing();
    void seedFromClock_data();
    void seedFromClock();
    void seedMaterialDiffersAtSecondZero();
};

void TestDealing::letterValues() {
    const game::TileScores table = game::letterValues();
    const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    const std::array<int, 26> values{1, 3, 3, 2,  1, 4, 2, 4, 1, 8, 5, 1, 3,
                                     1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
    for (int k = 0; k < 26; ++k) {
        QCOMPARE(table[k], values[k]);
        QCOMPARE(game::letterValue(table, letters[k]), values[k]);
    }
    // The table has entries past Z, and these must be 0 too.
    QCOMPARE(table[26], 0);
    QCOMPARE(table[27], 0);
    // Only A to Z score. The @ sits directly before A and the lower-case a well past the table's
    // end, so a lookup that subtracts A without a range check would read outside the table.
    QCOMPARE(game::letterValue(table, u'a'), 0);
    QCOMPARE(game::letterValue(table, u' '), 0);
    QCOMPARE(game::letterValue(table, u'@'), 0);
    QCOMPARE(game::letterValue(table, QChar(0x00AC)), 0);
}

void TestDealing::randomBelowStaysInRange() {
    // The third value is the largest double below 1: times 3 it must still give 2, not round up to
    // 3.
    ScriptedRandom random{0.0, 0.999, 1.0 - 0x1.0p-53, 0.5};
    QCOMPARE(platform::randomBelow(random, 7), 0);
    QCOMPARE(platform::randomBelow(random, 1000), 999);
    QCOMPARE(platform::randomBelow(random, 3), 2);
    // An empty range gives 0, so a caller must check for an empty list before using the result as
    // an index.
    QCOMPARE(platform::randomBelow(random, 0), 0);
    BrokenRandom broken;
    // 1.0 * 5 would be 5, one past the end, so the result has to be held at 4.
    QCOMPARE(platform::randomBelow(broken, 5), 4);
}

void TestDealing::shuffleTakesEachPositionOnce() {
    // Positions drawn: 7, 7 (used, drawn again), 1, 3, 1 (used), 2, 4, 5, 6.
    ScriptedRandom random;
    for (int p : {6, 6, 0, 2, 0, 1, 3, 4, 5})
        random.script({ScriptedRandom::pick(p, 7)});
    // The letters are taken from positions 6, 0, 2, 1, 3, 4, 5 of EXAMPLE, counted from 0: E, E,
    // A, X, M, P, L. A position already used costs a draw and adds nothing, hence nine draws for
    // seven letters.
    QCOMPARE(game::ShuffleWord(u"EXAMPLE"_s, random), u"EEAXMPL"_s);
    QVERIFY(random.scriptUsedUp());
    QCOMPARE(random.drawn(), 9);
}

void TestDealing::shuffleFinishesWithAnyCharacter() {
    ScriptedRandom random;
    // Repeated characters, a symbol and a space: none may be mistaken for a mark that a position
    // is used, or the shuffle would lose letters or never end.
    const QString word = u"\u00ac\u00ac\u00acAB C"_s;
    QCOMPARE(sorted(game::ShuffleWord(word, random)), sorted(word));
    QCOMPARE(game::ShuffleWord(QString(), random), QString());
}

void TestDealing::shuffleIsUniform() {
    ScriptedRandom random;
    std::map<QString, int> seen;
    for (int i = 0; i < 6000; ++i)
        ++seen[game::ShuffleWord(u"ABC"_s, random)];
    QCOMPARE(seen.size(), std::size_t{6});
    // Three letters have 6 orders, so each is expected 1000 times in 6000. The margin of 150 is
    // about five standard deviations, wide enough that chance rarely fails the test.
    for (const auto& [order, count] : seen)
        QVERIFY2(count > 850 && count < 1150, qPrintable(order));
}

void TestDealing::dealsOnlyDealableEntriesUpperCased() {
    const auto words = fakes::wordList({"cat", "examples", "example", "exa ple", "\xacxample",
                                        "maplers", "Zipping", "exampl\xe9"});
    // Dealable means exactly seven letters A to Z in either case; the others have the wrong
    // length, a space or a character outside that range.
    QCOMPARE(words.dealableCount(), 3); // example, maplers, Zipping
    ScriptedRandom random;
    random.script({ScriptedRandom::pick(0, 3)});
    // Times 7 and cut to whole numbers these give 0, 1, 2, 3, 4, 5, 6, so row 0 keeps its letters
    // in place.
    random.script({0, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9}); // shuffle of row 0: position order
    // Picks MAPLERS for row 1. Its shuffle and rows 2 to 4 are unscripted, so they are compared
    // only after sorting.
    random.script({ScriptedRandom::pick(1, 3)});

    const game::Deal deal = game::dealRows(words, random);
    const game::Rows& rows = deal.letters;
    QCOMPARE(rows[0], u"EXAMPLE"_s);
    QCOMPARE(sorted(rows[1]), sorted(u"MAPLERS"_s));
    QCOMPARE(deal.words[1], u"MAPLERS"_s); // the word itself, upper-cased, before the shuffle
    for (int r = 0; r < 5; ++r)
        QCOMPARE(sorted(deal.words[r]), sorted(rows[r]));
    for (const QString& row : rows) {
        QCOMPARE(row.size(), 7);
        QVERIFY2(sorted(row) == sorted(u"EXAMPLE"_s) || sorted(row) == sorted(u"MAPLERS"_s) ||
                     sorted(row) == sorted(u"ZIPPING"_s),
                 qPrintable(row));
    }
}

void TestDealing::oneDrawPerRowWhateverTheList() {
    // A million entries that can never be dealt and one that can.
    QByteArray file = QByteArray("ab\r\n").repeated(1000000);
    // Half of the file's 4000000 bytes is a multiple of the 4-byte line, so the word lands between
    // two lines and splits none.
    file.insert(file.size() / 2, "example\r\n");
    const wordlist::WordList words(file);
    ScriptedRandom random;
    for (int r = 0; r < 5; ++r) {
        // Were the draw spread over all entries, 0.999 would land on an undealable one near the
        // end; over the single dealable word it gives index 0.
        random.script({0.999});
        for (int p = 0; p < 7; ++p)
            random.script({ScriptedRandom::pick(p, 7)});
    }
    const game::Rows rows = game::dealRows(words, random).letters;
    for (const QString& row : rows)
        QCOMPARE(row, u"EXAMPLE"_s);
    QVERIFY(random.scriptUsedUp());
    // One draw for the word and seven for its shuffle make 8 per row, with no retries for
    // undealable entries.
    QCOMPARE(random.drawn(), 5 * 8);
}

void TestDealing::dealableWordsEquallyLikely() {
    const auto words =
        fakes::wordList({"a", "example", "bb", "maplers", "", "quickly", "longerword"});
    ScriptedRandom random;
    std::map<QString, int> seen;
    for (int i = 0; i < 1200; ++i) {
        for (const QString& row : game::dealRows(words, random).letters)
            ++seen[sorted(row)];
    }
    QCOMPARE(seen.size(), std::size_t{3});
    // 1200 deals of 5 rows spread over 3 words give 2000 each. Picking any entry and moving on to
    // the next dealable one would favour words that follow undealable entries, and fail here.
    for (const auto& [letters, count] : seen)
        QVERIFY2(count > 1800 && count < 2200, qPrintable(letters));
}

void TestDealing::dealsFromASingleWord() {
    const auto words = fakes::wordList({"a", "example", "be", "", "longerword"});
    ScriptedRandom random;
    const game::Rows rows = game::dealRows(words, random).letters;
    // Rows may repeat a word, so one dealable word is enough to fill all five.
    for (const QString& row : rows)
        QCOMPARE(sorted(row), sorted(u"EXAMPLE"_s));
}

void TestDealing::noDealableWordDealsNothing() {
    ScriptedRandom random;
    const game::Rows rows = game::dealRows(fakes::wordList({"cat", "dog"}), random).letters;
    QVERIFY(
        std::all_of(rows.begin(), rows.end(), [](const QString& row) { return row.isEmpty(); }));
    // An empty choice is noticed before any random number is used.
    QCOMPARE(random.drawn(), 0);
}

void TestDealing::seedFromClock_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("seed");
    QTest::newRow("second 00") << QTime(12, 0, 0) << 1.0;
    // The seed is the seconds since midnight, with their fraction, raised to the whole second of
    // the minute: 2.5 to the power 2 = 6.25.
    QTest::newRow("second 02") << QTime(0, 0, 2, 500) << 2.5 * 2.5;
    QTest::newRow("second 10") << QTime(0, 1, 10) << std::pow(70.0, 10);
    // Near 86341 a float moves in steps of 1/128, so 86341.001F is 86341.0. Computing in double
    // throughout would differ by more than QCOMPARE tolerates.
    QTest::newRow("single-precision T") << QTime(23, 59, 1, 1) << std::pow(double(86341.001F), 1);
    QTest::newRow("last second of the day")
        << QTime(23, 59, 59, 999) << std::pow(double(86399.999F), 59);
}

void TestDealing::seedFromClock() {
    QFETCH(QTime, time);
    QFETCH(double, seed);
    QCOMPARE(game::seedNumber(time), seed);
    // The largest case, about 86400 to the power 59, is near 10^291 and still fits a double, whose
    // limit is about 1.8 * 10^308.
    QVERIFY(std::isfinite(game::seedNumber(time)));
}

void TestDealing::seedMaterialDiffersAtSecondZero() {
    const QDate day(2026, 12, 15);
    // At second 0 the seed number is 1 whatever the hour and minute, so the material has to take
    // in the time and the day themselves. Equal moments still give equal material.
    const auto a = game::seedMaterial(QDateTime(day, QTime(9, 15, 0)));
    const auto b = game::seedMaterial(QDateTime(day, QTime(9, 16, 0)));
    const auto c = game::seedMaterial(QDateTime(day.addDays(1), QTime(9, 15, 0)));
    QVERIFY(a != b);
    QVERIFY(a != c);
    QCOMPARE(game::seedMaterial(QDateTime(day, QTime(9, 15, 0))), a);
}

QTEST_GUILESS_MAIN(TestDealing)
#include "tst_dealing.moc"
