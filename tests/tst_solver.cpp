// SPDX-License-Identifier: GPL-3.0-or-later
// The best answer a row allows, held to a plain scan that asks of every entry what a check asks.
#include "fakes.h"
#include "game/checking.h"
#include "game/reveal.h"
#include "game/scoring.h"
#include "game/solver.h"
#include "wordlist/latin1.h"
#include "wordlist/wordlist.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using game::BestAnswer;
using game::BonusCode;

namespace {

// Every entry in turn, upper-cased as the list compares it, through the check's three tests;
// the first to score more than leaving the row empty, and then more than the best so far, wins.
BestAnswer bruteForce(const QString& row, const BonusCode& code, const wordlist::WordList& words) {
    const game::TileScores values = game::letterValues();
    BestAnswer best;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString answer = QString::fromLatin1(wordlist::upperLatin1(words.entry(i)));
        if (!game::IsWordInQuandrilWord(answer, row) || answer.contains(u' ') ||
            !words.contains(answer))
            continue;
        const int score = game::rowScore(answer, code, values);
        if (score > best.score)
            best = {answer, score};
    }
    return best;
}

// The seven-letter entries that use every letter of the row, once each, in list order.
QStringList sevenLetterWords(const QString& row, const wordlist::WordList& words) {
    QStringList found;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString entry = QString::fromLatin1(wordlist::upperLatin1(words.entry(i)));
        QString a = entry;
        QString b = row.toUpper();
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (entry.size() == 7 && a == b && !found.contains(entry) &&
            std::all_of(entry.begin(), entry.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
            found << entry;
    }
    return found;
}

// The solver's best answer for one row, the others left empty.
BestAnswer solvedRow(const QString& row, const BonusCode& code, const wordlist::WordList& words) {
    game::Rows rows;
    game::BonusCodes codes;
    rows[0] = row;
    codes[0] = code;
    return game::solveDeal(rows, codes, game::letterValues(), words)[0].best;
}

// 400 entries of up to eight characters from alphabet.
QByteArrayList randomEntries(QRandomGenerator& random, const QByteArray& alphabet) {
    QByteArrayList entries;
    for (int i = 0; i < 400; ++i) {
        QByteArray entry;
        const int length = random.bounded(0, 9);
        for (int k = 0; k < length; ++k)
            entry += alphabet[random.bounded(int(alphabet.size()))];
        entries << entry;
    }
    return entries;
}

// Seven of letters, or now and then the letters of the first seven-character entry, shuffled, so
// that seven-letter words turn up.
QString randomRow(QRandomGenerator& random, const QString& letters, const QByteArrayList& entries) {
    QString row;
    for (int k = 0; k < 7; ++k)
        row += letters[random.bounded(int(letters.size()))];
    if (random.bounded(3) == 0) {
        const auto seven = std::find_if(entries.begin(), entries.end(),
                                        [](const QByteArray& entry) { return entry.size() == 7; });
        if (seven != entries.end()) {
            row = QString::fromLatin1(wordlist::upperLatin1(*seven));
            std::shuffle(row.begin(), row.end(), random);
        }
    }
    return row;
}

} // namespace

class TestSolver : public QObject {
    Q_OBJECT
private slots:
    void bestAnswer_data();
    void bestAnswer();
    void agreesWithTheScan();
    void listOfAnagrams();
    void revealNamesAFewOthers_data();
    void revealNamesAFewOthers();
    void revealExplainsItsWords();
};

void TestSolver::bestAnswer_data() {
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("score");

    // A letter bonus can never lift a shorter word past the row's own seven-letter word, which
    // has every letter the shorter one has, and 50 more; past a longer one it can.
    QTest::newRow("the seven-letter word, whatever the bonus")
        << QByteArrayList{"axe", "max", "example"} << u"LEPMAXE"_s << u"TL1"_s << u"EXAMPLE"_s
        << 70;
    QTest::newRow("a bonus lifts a shorter word past a longer one")
        << QByteArrayList{"lame", "pa"} << u"LEPMAXE"_s << u"TL1"_s << u"PA"_s << 10;
    QTest::newRow("the same words without the bonus")
        << QByteArrayList{"lame", "pa"} << u"LEPMAXE"_s << u"---"_s << u"LAME"_s << 6;
    QTest::newRow("nothing can be formed")
        << QByteArrayList{"cat", "dog", ""} << u"QQQQQQQ"_s << u"DW-"_s << QString() << 0;
    QTest::newRow("entries in any case")
        << QByteArrayList{"PeA", "pale"} << u"LEPMAXE"_s << u"---"_s << u"PALE"_s << 6;
    QTest::newRow("a letter twice only where the row has it twice")
        << QByteArrayList{"eel", "eeel", "lee"} << u"EEXAMPL"_s << u"DL1"_s << u"EEL"_s << 4;
    QTest::newRow("a space never passes")
        << QByteArrayList{"a x", "ax"} << u"EXAMPLE"_s << u"---"_s << u"AX"_s << 9;
    QTest::newRow("equal scores: the first in the list")
        << QByteArrayList{"pea", "ape"} << u"LEPMAXE"_s << u"---"_s << u"PEA"_s << 5;
    QTest::newRow("a word longer than the row")
        << QByteArrayList{"examples", "exam"} << u"EXAMPLE"_s << u"---"_s << u"EXAM"_s << 13;
}

void TestSolver::bestAnswer() {
    QFETCH(QByteArrayList, entries);
    QFETCH(QString, row);
    QFETCH(QString, code);
    QFETCH(QString, word);
    QFETCH(int, score);
    const wordlist::WordList words = fakes::wordList(entries);
    const BestAnswer best = solvedRow(row, BonusCode(code), words);
    QCOMPARE(best.word, word);
    QCOMPARE(best.score, score);
    QCOMPARE(best, bruteForce(row, BonusCode(code), words));
}

void TestSolver::agreesWithTheScan() {
    // Small letters and odd bytes, so that rows and entries share letters often, and lists with
    // mixed case, duplicates, accents, spaces and empty entries.
    const QByteArray alphabet("aeilnrstAEILNRST \xe9\xc9-");
    const QString rowLetters = u"AEILNRSTEE"_s;
    QRandomGenerator random(11);
    int sevens = 0;
    int answered = 0;
    for (int round = 0; round < 40; ++round) {
        const QByteArrayList entries = randomEntries(random, alphabet);
        const wordlist::WordList words = fakes::wordList(entries);
        game::Rows rows;
        game::BonusCodes codes;
        const QStringList kinds{u"---"_s, u"DW-"_s, u"TW-"_s, u"DL"_s, u"TL"_s};
        for (int r = 0; r < game::kRows; ++r) {
            rows[r] = randomRow(random, rowLetters, entries);
            QString code = kinds[random.bounded(int(kinds.size()))];
            if (code.size() == 2)
                code += QString::number(random.bounded(1, 8));
            codes[r] = BonusCode(code);
        }
        const game::DealSolution solution =
            game::solveDeal(rows, codes, game::letterValues(), words);
        for (int r = 0; r < game::kRows; ++r) {
            QCOMPARE(solution[r].best, bruteForce(rows[r], codes[r], words));
            QCOMPARE(solution[r].sevenLetterWords, sevenLetterWords(rows[r], words));
            sevens += int(solution[r].sevenLetterWords.size());
            answered += !solution[r].best.word.isEmpty();
        }
    }
    // The cases worth comparing did come up.
    QVERIFY(sevens > 10);
    QVERIFY(answered > 150);
}

void TestSolver::listOfAnagrams() {
    // Every ordering of seven letters, then all of them again in capitals and once more: the
    // list that made a New Game take a minute.
    QByteArray letters = "abcdefg";
    QByteArrayList orderings;
    do {
        orderings << letters;
    } while (std::next_permutation(letters.begin(), letters.end()));
    QCOMPARE(orderings.size(), 5040);
    QByteArrayList entries = orderings;
    for (const QByteArray& ordering : std::as_const(orderings))
        entries << ordering.toUpper();
    entries << orderings << "bag"
            << "cab\xe9"
            << "";
    const wordlist::WordList words = fakes::wordList(entries);

    const game::Rows rows{u"ABCDEFG"_s, u"GFEDCBA"_s, u"gabcdef"_s, u"ABCDEFGH"_s, u"ABCDEF"_s};
    const game::BonusCodes codes{BonusCode(u"---"_s), BonusCode(u"DL1"_s), BonusCode(u"TW-"_s),
                                 BonusCode(u"TL7"_s), BonusCode(u"---"_s)};
    const game::DealSolution solution = game::solveDeal(rows, codes, game::letterValues(), words);
    QStringList expected;
    for (const QByteArray& ordering : std::as_const(orderings))
        expected << QString::fromLatin1(ordering.toUpper());
    for (int r = 0; r < game::kRows; ++r) {
        QCOMPARE(solution[r].best, bruteForce(rows[r], codes[r], words));
        // Once each, in list order; none for rows of other letters.
        QCOMPARE(solution[r].sevenLetterWords, r < 3 ? expected : QStringList());
    }
    QCOMPARE(solution[1].best, (BestAnswer{u"FABCDEG"_s, 70}));

    const game::Rows dealt{u"ABCDEFG"_s, u"GFEDCBA"_s, u"GABCDEF"_s, u"ABCDEFG"_s, u"ABCDEF"_s};
    QCOMPARE(game::revealDetails(solution, dealt).split(u'\n').value(1),
             u"Row 2: GFEDCBA, also ABCDEFG, ABCDEGF, ABCDFEG, ABCDFGE, ABCDGEF and 5034 more. "
             u"Best answer: FABCDEG, 70 points."_s);
}

void TestSolver::revealNamesAFewOthers_data() {
    QTest::addColumn<int>("others");
    QTest::addColumn<QString>("line");
    const QString best = u". Best answer: EXAMPLE, 68 points."_s;
    QTest::newRow("none") << 0 << u"Row 1: EXAMPLE"_s + best;
    QTest::newRow("one") << 1 << u"Row 1: EXAMPLE, also W1"_s + best;
    QTest::newRow("five") << 5 << u"Row 1: EXAMPLE, also W1, W2, W3, W4, W5"_s + best;
    QTest::newRow("six") << 6 << u"Row 1: EXAMPLE, also W1, W2, W3, W4, W5 and 1 more"_s + best;
    QTest::newRow("thousands") << 9999
                               << u"Row 1: EXAMPLE, also W1, W2, W3, W4, W5 and 9994 more"_s + best;
}

void TestSolver::revealNamesAFewOthers() {
    QFETCH(int, others);
    QFETCH(QString, line);
    game::DealSolution solution;
    solution[0].best = {u"EXAMPLE"_s, 68};
    solution[0].sevenLetterWords << u"EXAMPLE"_s;
    for (int k = 1; k <= others; ++k)
        solution[0].sevenLetterWords << u"W%1"_s.arg(k);
    const game::Rows dealt{u"EXAMPLE"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    QCOMPARE(game::revealDetails(solution, dealt).split(u'\n').value(0), line);
}

void TestSolver::revealExplainsItsWords() {
    // Each word a row's line names, explained once under it; the others, and words without a
    // definition, are not.
    game::FinishedDeal deal;
    deal.dealtWords = {u"EXAMPLE"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    deal.solution[0].best = {u"MAPLE"_s, 68};
    deal.solution[0].sevenLetterWords << u"EXAMPLE"_s;
    for (int k = 1; k <= 6; ++k) {
        deal.solution[0].sevenLetterWords << u"W%1"_s.arg(k);
        deal.otherWords[0] << u"W%1"_s.arg(k);
    }
    deal.solution[2].best = {u"B"_s, 3};
    // W2 is defined through the word it comes from, which its line names.
    const QHash<QString, wordlist::Definition> glossary{
        {u"EXAMPLE"_s, {{}, u"a representative form"_s}},
        {u"W2"_s, {u"w"_s, u"the second"_s}},
        {u"W6"_s, {{}, u"not named, so not explained"_s}},
        {u"MAPLE"_s, {{}, u"a tree"_s}},
        {u"B"_s, {{}, u"the second letter"_s}}};
    const game::Define define =
        [&glossary](QStringView word) -> std::optional<wordlist::Definition> {
        const auto it = glossary.constFind(word.toString());
        return it == glossary.cend() ? std::nullopt : std::optional(*it);
    };
    QCOMPARE(game::revealDetails(deal, define),
             u"Row 1: EXAMPLE, also W1, W2, W3, W4, W5 and 1 more. Best answer: MAPLE, 68 points.\n"
             "  EXAMPLE: a representative form\n"
             "  W2 (w): the second\n"
             "  MAPLE: a tree\n"
             "Row 2: A. Best answer: none.\n"
             "Row 3: B. Best answer: B, 3 points.\n"
             "  B: the second letter\n"
             "Row 4: C. Best answer: none.\n"
             "Row 5: D. Best answer: none."_s);
}

QTEST_GUILESS_MAIN(TestSolver)
#include "tst_solver.moc"
