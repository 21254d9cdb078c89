// SPDX-License-Identifier: GPL-3.0-or-later
// Playing a deal without a window: row bonuses, the letter test and row scores.
#include "fakes.h"
#include "game/bonus.h"
#include "game/checking.h"
#include "game/lettervalues.h"
#include "game/scorenotes.h"
#include "game/scoring.h"
#include "wordlist/wordlist.h"

#include <QTest>

using namespace Qt::StringLiterals;
using fakes::ScriptedRandom;

// Checks the rules of scoring a deal by calling the game functions directly, with scripted random
// draws and a small in-memory word list in place of the real ones. Most tests are pairs: Qt Test
// runs the slot ending in _data first, then calls the slot of the same name once per table row, so
// both names, and the column names and types, must agree. The tables follow a deal through: draw
// bonus codes, decode and describe them, test answers against a row, score them, then word the
// notes about the result. The tests share no fields, so none relies on another having run.
class TestPlaying : public QObject {
    Q_OBJECT
private slots:
    void bonusBands_data();
    void bonusBands();
    void bonusesDrawnInRowOrder();
    void wordPlace_data();
    void wordPlace();
    void decoded_data();
    void decoded();
    void descriptions_data();
    void descriptions();
    void formedFromRow_data();
    void formedFromRow();
    void messages();
    void rowScores_data();
    void rowScores();
    void wholeCheck_data();
    void wholeCheck();
    void finalScoreText();
    void unusedLetterBonus_data();
    void unusedLetterBonus();
    void rowScoreNotes_data();
    void rowScoreNotes();
    void finalScoreNotes_data();
    void finalScoreNotes();
};

// The table sits on the edges of the bands for a number from 0 to 999: below 400 no bonus, 400 to
// 599 DL, 600 to 699 TL, 700 to 899 DW, 900 and up TW. The position is the zero-based draw, so 0
// gives DL1 and 6 gives DL7; -1 marks a band that draws no position.
void TestPlaying::bonusBands_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("code");
    QTest::newRow("0") << 0 << -1 << u"---"_s;
    QTest::newRow("399") << 399 << -1 << u"---"_s;
    QTest::newRow("400, position 1") << 400 << 0 << u"DL1"_s;
    QTest::newRow("599, position 7") << 599 << 6 << u"DL7"_s;
    QTest::newRow("600, position 7") << 600 << 6 << u"TL7"_s;
    QTest::newRow("699, position 1") << 699 << 0 << u"TL1"_s;
    QTest::newRow("700") << 700 << -1 << u"DW-"_s;
    QTest::newRow("899") << 899 << -1 << u"DW-"_s;
    QTest::newRow("900") << 900 << -1 << u"TW-"_s;
    QTest::newRow("999") << 999 << -1 << u"TW-"_s;
}

// Row 0 gets the draw under test and the other four rows get 0, which means no bonus. The script
// has to be laid down in the order drawBonusCodes takes its numbers: the band, then the position
// if there is one, then the next row.
void TestPlaying::bonusBands() {
    QFETCH(int, x);
    QFETCH(int, position);
    QFETCH(QString, code);
    ScriptedRandom random;
    random.script({ScriptedRandom::pick(x, 1000)});
    // A position scripted for a band that doesn't ask for one would be read as the next row's band
    // and leave a number over at the end.
    if (position >= 0)
        random.script({ScriptedRandom::pick(position, 7)});
    for (int row = 1; row < 5; ++row)
        random.script({ScriptedRandom::pick(0, 1000)});
    const game::BonusCodes codes = game::drawBonusCodes(random);
    QCOMPARE(codes[0].text(), code);
    // The position is drawn only for a letter bonus: every draw went where it was meant to.
    QCOMPARE(codes[4].text(), u"---"_s);
    QVERIFY(random.scriptUsedUp());
    // Five band draws, plus one position for a letter bonus: 400 takes six numbers in all, 700
    // takes five.
    QCOMPARE(random.drawn(), position >= 0 ? 6 : 5);
}

// All four kinds of bonus and the empty code appear in one deal, so a code given to the wrong row
// shows up.
void TestPlaying::bonusesDrawnInRowOrder() {
    ScriptedRandom random;
    random.scriptDeal({0, 0, 0, 0, 0}, 1, {u"TW-"_s, u"DL3"_s, u"---"_s, u"TL6"_s, u"DW-"_s});
    // The script holds the whole deal, with the bonus draws last. Exactly 40 numbers must be
    // thrown away first, or drawBonusCodes would begin reading in the wrong place.
    for (int i = 0; i < 5 * 8; ++i)
        random.next(); // the dealing draws
    const game::BonusCodes codes = game::drawBonusCodes(random);
    const QStringList expected{u"TW-"_s, u"DL3"_s, u"---"_s, u"TL6"_s, u"DW-"_s};
    for (int r = 0; r < 5; ++r)
        QCOMPARE(codes[r].text(), expected[r]);
}

void TestPlaying::wordPlace_data() {
    QTest::addColumn<QString>("digit");
    QTest::addColumn<QString>("place");
    const QStringList places{u"first"_s, u"second"_s, u"third"_s,  u"fourth"_s,
                             u"fifth"_s, u"sixth"_s,  u"seventh"_s};
    // Digits count from 1 and the list from 0, hence d - 1: "3" takes places[2], "third".
    for (int d = 1; d <= 7; ++d)
        QTest::newRow(qPrintable(QString::number(d))) << QString::number(d) << places[d - 1];
    // A digit outside 1 to 7, a sign, a letter, nothing at all or two characters gives an empty
    // string. "12" is refused whole, not read as its first digit.
    for (const QString& other : {u"0"_s, u"8"_s, u"-"_s, u""_s, u"12"_s, u"a"_s})
        QTest::newRow(qPrintable(u"other: "_s + other)) << other << QString();
}

void TestPlaying::wordPlace() {
    QFETCH(QString, digit);
    QFETCH(QString, place);
    QCOMPARE(game::WordPlace(digit), place);
}

// A decoded position counts from 1, unlike the zero-based draw in bonusBands, and 0 means no
// position. A factor of 1 leaves a score unchanged, so it stands for no bonus.
void TestPlaying::decoded_data() {
    using Target = game::Bonus::Target;
    QTest::addColumn<QString>("code");
    // Kept as an int in the table and cast back to the enum in decoded().
    QTest::addColumn<int>("target"); // a game::Bonus::Target
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("position");
    QTest::newRow("DL3") << u"DL3"_s << int(Target::Letter) << 2 << 3;
    QTest::newRow("TL7") << u"TL7"_s << int(Target::Letter) << 3 << 7;
    QTest::newRow("DW-") << u"DW-"_s << int(Target::Word) << 2 << 0;
    QTest::newRow("TW-") << u"TW-"_s << int(Target::Word) << 3 << 0;
    QTest::newRow("---") << u"---"_s << int(Target::None) << 1 << 0;
    QTest::newRow("empty") << QString() << int(Target::None) << 1 << 0;
    // Each character read alone, whatever the others say.
    QTest::newRow("no factor") << u"XL3"_s << int(Target::Letter) << 1 << 3;
    // Decoding keeps a digit beyond the seven letters as it is; the limit of seven belongs to the
    // wording, as wordPlace_data shows.
    QTest::newRow("place 9, which no description names")
        << u"DL9"_s << int(Target::Letter) << 2 << 9;
    QTest::newRow("place 0") << u"TL0"_s << int(Target::Letter) << 3 << 0;
    // U+FF13 is a digit three in Unicode but not the ASCII one, so it counts as no position.
    QTest::newRow("a wide digit") << u"DL\uff13"_s << int(Target::Letter) << 2 << 0;
    QTest::newRow("lower case") << u"dw-"_s << int(Target::None) << 1 << 0;
    QTest::newRow("longer: three characters count") << u"DL37"_s << int(Target::Letter) << 2 << 3;
}

void TestPlaying::decoded() {
    QFETCH(QString, code);
    QFETCH(int, target);
    QFETCH(int, factor);
    QFETCH(int, position);
    // The parentheses around the braces are needed: without them the macro would split its
    // arguments at the commas inside.
    QCOMPARE(game::decodeBonus(game::BonusCode(code)),
             (game::Bonus{game::Bonus::Target(target), factor, position}));
}

// A letter bonus names its place in words and a word bonus has none. No bonus and an empty code
// both give an empty caption.
void TestPlaying::descriptions_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::newRow("DL3") << u"DL3"_s << u"Double letter score on the third letter"_s;
    QTest::newRow("TL7") << u"TL7"_s << u"Tripple letter score on the seventh letter"_s;
    QTest::newRow("DW-") << u"DW-"_s << u"Double word score"_s;
    QTest::newRow("TW-") << u"TW-"_s << u"Tripple word score"_s;
    QTest::newRow("---") << u"---"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestPlaying::descriptions() {
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QCOMPARE(game::bonusDescription(game::BonusCode(code)), caption);
}

// Each letter of the row can be used once. EXAMPLE has two Es, so MEEL passes and EEE fails.
void TestPlaying::formedFromRow_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("formed");
    QTest::newRow("MAP") << u"MAP"_s << u"EXAMPLE"_s << true;
    QTest::newRow("MEET: E twice, but no T") << u"MEET"_s << u"EXAMPLE"_s << false;
    QTest::newRow("MEEL: E used twice") << u"MEEL"_s << u"EXAMPLE"_s << true;
    QTest::newRow("EEE: E three times") << u"EEE"_s << u"EXAMPLE"_s << false;
    QTest::newRow("MEETS") << u"MEETS"_s << u"EXAMPLE"_s << false;
    QTest::newRow("all seven, shuffled row") << u"EXAMPLE"_s << u"LEPMAXE"_s << true;
    // The letter test lets a space through once a letter before it has been used, but not at the
    // start. It therefore can't be relied on to keep spaces out, and checkAnswers has a separate
    // test for them.
    QTest::newRow("A B: space after a used letter") << u"A B"_s << u"ABCDEFG"_s << true;
    QTest::newRow("leading space") << u" AB"_s << u"ABCDEFG"_s << false;
    // Case is treated differently on the two sides: the row is upper-cased, the word is not.
    // Callers have to pass the word in capitals already.
    QTest::newRow("lower case is not folded") << u"map"_s << u"EXAMPLE"_s << false;
    QTest::newRow("row upper-cased first") << u"MAP"_s << u"example"_s << true;
    // An empty word needs no letters, so it passes; a row left blank is not a failure.
    QTest::newRow("empty") << QString() << u"EXAMPLE"_s << true;
    QTest::newRow("accented capital") << u"\u00c9"_s << u"EXAMPLE"_s << false;
    QTest::newRow("emoji") << u"M\U0001F600"_s << u"EXAMPLE"_s << false;
}

void TestPlaying::formedFromRow() {
    QFETCH(QString, word);
    QFETCH(QString, row);
    QFETCH(bool, formed);
    QCOMPARE(game::IsWordInQuandrilWord(word, row), formed);
}

void TestPlaying::messages() {
    QCOMPARE(game::cannotBeFormedMessage(u"MEETS"_s, u"LEPMAXE"_s),
             u"'MEETS' cannot be formed from 'LEPMAXE'"_s);
    QCOMPARE(game::containsSpaceMessage(u"A B"_s), u"'A B' contains a space"_s);
    QCOMPARE(game::notInDictionaryMessage(u"PEML"_s), u"'PEML' is not in my dictionary"_s);
}

// MAPLE is 3 + 1 + 3 + 1 + 1 = 9, and DL1 counts the M once more for 12. A letter bonus beyond the
// end of the word adds nothing, so TL6 leaves 9.
void TestPlaying::rowScores_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("score");
    // Letters of EXAMPLE: E 1, X 8, A 1, M 3, P 3, L 1, E 1.
    QTest::newRow("MAPLE, none") << u"MAPLE"_s << u"---"_s << 9;
    QTest::newRow("MAPLE, double first letter") << u"MAPLE"_s << u"DL1"_s << 12;
    QTest::newRow("MAPLE, triple sixth letter") << u"MAPLE"_s << u"TL6"_s << 9;
    QTest::newRow("MAPLE, triple fifth letter") << u"MAPLE"_s << u"TL5"_s << 11;
    QTest::newRow("MAPLE, double word") << u"MAPLE"_s << u"DW-"_s << 18;
    // Using all seven letters adds 50: the letters make 18, so the row scores 68.
    QTest::newRow("EXAMPLE, none") << u"EXAMPLE"_s << u"---"_s << 68;
    // The 50 is added after the word bonus and is not multiplied: 18 * 3 + 50 = 104.
    QTest::newRow("EXAMPLE, triple word") << u"EXAMPLE"_s << u"TW-"_s << 104;
    // A letter bonus changes its letter before the sum: X goes from 8 to 24, the letters from 18
    // to 34, and the 50 makes 84.
    QTest::newRow("EXAMPLE, triple second letter") << u"EXAMPLE"_s << u"TL2"_s << 84;
    QTest::newRow("EXAMPLE, double seventh letter") << u"EXAMPLE"_s << u"DL7"_s << 69;
    QTest::newRow("empty, triple word") << QString() << u"TW-"_s << 0;
    QTest::newRow("empty, none") << QString() << u"---"_s << 0;
    QTest::newRow("highest row") << u"QZQZQZQ"_s << u"TW-"_s << 70 * 3 + 50;
    QTest::newRow("a short code never matches") << u"MAP"_s << u"D"_s << 7;
}

void TestPlaying::rowScores() {
    QFETCH(QString, answer);
    QFETCH(QString, code);
    QFETCH(int, score);
    QCOMPARE(game::rowScore(answer, game::BonusCode(code), game::letterValues()), score);
}

void TestPlaying::wholeCheck_data() {
    QTest::addColumn<QStringList>("answers");
    // Counts rows from 0, as CheckResult does.
    QTest::addColumn<int>("failingRow"); // -1: every answer passed
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("scores");

    QTest::newRow("all empty") << QStringList(5) << -1 << QString() << QList<int>{0, 0, 0, 0, 0};
    // Rows under ---, DW-, TW-, DL1 and ---.
    QTest::newRow("scored with each row's bonus")
        << QStringList{u"MAPLE"_s, QString(), u"EXAMPLE"_s, u"MAPLE"_s, u"EXAMPLE"_s} << -1
        << QString() << QList<int>{9, 0, 104, 12, 68};
    // AMP can be formed from the row but is missing from the word list, so row 1 is reported. The
    // later rows would fail too, but a check gives one failure, that of the earliest row.
    QTest::newRow("stops at the first failure")
        << QStringList{u"MAP"_s, u"AMP"_s, u"MEETS"_s, u"A X"_s, u"ZZZ"_s} << 1
        << u"'AMP' is not in my dictionary"_s << QList<int>{};
    // Z is not in the row and the answer also has a space; the letter test comes first and decides
    // the message.
    QTest::newRow("letters before the space")
        << QStringList{u"A Z"_s, QString(), QString(), QString(), QString()} << 0
        << u"'A Z' cannot be formed from 'LEPMAXE'"_s << QList<int>{};
    // A X passes the letter test, so the space is what is reported, not that the word is unknown.
    QTest::newRow("the space before the word list")
        << QStringList{QString(), QString(), QString(), u"A X"_s, QString()} << 3
        << u"'A X' contains a space"_s << QList<int>{};
    // The same word in four rows is accepted. MAPP fails because LEPMAXE has one P.
    QTest::newRow("the last row") << QStringList{u"MAP"_s, u"MAP"_s, u"MAP"_s, u"MAP"_s, u"MAPP"_s}
                                  << 4 << u"'MAPP' cannot be formed from 'LEPMAXE'"_s
                                  << QList<int>{};
}

void TestPlaying::wholeCheck() {
    QFETCH(QStringList, answers);
    QFETCH(int, failingRow);
    QFETCH(QString, message);
    QFETCH(QList<int>, scores);

    // The list is in lower case with CRLF line ends while the answers are in capitals, so a match
    // also depends on the list dealing with both.
    const wordlist::WordList words(QByteArray("example\r\nmaple\r\nmap\r\nlamp\r\naxe\r\n"));
    game::Rows rows;
    rows.fill(u"LEPMAXE"_s);
    const game::BonusCodes codes{game::BonusCode(u"---"_s), game::BonusCode(u"DW-"_s),
                                 game::BonusCode(u"TW-"_s), game::BonusCode(u"DL1"_s),
                                 game::BonusCode(u"---"_s)};
    game::Rows given;
    // std::copy doesn't check the size of its target, so a table row must not hold more than the
    // five answers that fit.
    std::copy(answers.begin(), answers.end(), given.begin());

    const game::CheckResult result =
        game::checkAnswers(given, rows, codes, game::letterValues(), words);
    if (failingRow >= 0) {
        // QVERIFY leaves the function when it fails, so the lines below can read the failure
        // without testing it again.
        QVERIFY(result.failure);
        QCOMPARE(result.failure->row, failingRow);
        QCOMPARE(result.failure->message, message);
        return;
    }
    QVERIFY(!result.failure);
    // Added up from the expected scores, not the returned ones, so the total is checked
    // independently: 9 + 0 + 104 + 12 + 68 = 193.
    int total = 0;
    for (int r = 0; r < 5; ++r) {
        QCOMPARE(result.scores[r], scores[r]);
        total += scores[r];
    }
    QCOMPARE(result.total, total);
}

void TestPlaying::finalScoreText() {
    QCOMPARE(game::finalScoreText(193), u"Final Score: 193"_s);
}

// The working lists each letter with its value. A letter bonus the word is too short for is named
// after the sum; one that is reached is shown at its letter, as in S 1×2, which brings CONES from
// 7 to 8.
void TestPlaying::unusedLetterBonus_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("working");
    QTest::newRow("CONES, double sixth letter")
        << u"CONES"_s << u"DL6"_s
        << u"C 3 + O 1 + N 1 + E 1 + S 1 = 7; double letter score unused: no sixth letter"_s;
    QTest::newRow("MAP, triple seventh letter")
        << u"MAP"_s << u"TL7"_s
        << u"M 3 + A 1 + P 3 = 7; triple letter score unused: no seventh letter"_s;
    // With no ordinal word for 9, the text falls back to the number itself.
    QTest::newRow("a place no description names")
        << u"MAP"_s << u"DL9"_s
        << u"M 3 + A 1 + P 3 = 7; double letter score unused: no letter 9"_s;
    QTest::newRow("the last letter is reached")
        << u"CONES"_s << u"DL5"_s << u"C 3 + O 1 + N 1 + E 1 + S 1\u00d72 = 8"_s;
    QTest::newRow("a word bonus is never unused")
        << u"MAP"_s << u"DW-"_s << u"M 3 + A 1 + P 3 = 7, \u00d7 2 for the word = 14"_s;
}

void TestPlaying::unusedLetterBonus() {
    QFETCH(QString, answer);
    QFETCH(QString, code);
    QFETCH(QString, working);
    QCOMPARE(game::scoreWorking(answer, game::BonusCode(code), game::letterValues()), working);
}

void TestPlaying::rowScoreNotes_data() {
    // Three states must stay apart: no value means nothing has been checked yet, an empty string
    // means the box was empty at the check, and anything else is the word that was scored.
    QTest::addColumn<std::optional<QString>>("scored");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("boxName"); // as the box of row 2 is told, scored 9 or 0
    const QString working = u"M 3 + A 1 + P 3 + L 1 + E 1 = 9"_s;
    const QString gloss = u"MAPLE: any of numerous trees or shrubs of the genus Acer"_s;
    const QString stale = u"The box has changed since: check again to score it."_s;
    // The empty optional is given its full type because a table cell must have exactly the type of
    // its column.
    const std::optional<QString> none;
    QTest::newRow("as scored") << std::optional(u"MAPLE"_s) << u"MAPLE"_s << working + u'\n' + gloss
                               << u"Row 2 scored 9"_s;
    // Case doesn't count when the box is compared with the scored word, so retyping it in lower
    // case is no change.
    QTest::newRow("as scored, typed again in lower case")
        << std::optional(u"MAPLE"_s) << u"maple"_s << working + u'\n' + gloss
        << u"Row 2 scored 9"_s;
    QTest::newRow("another word: the warning a sentence of its own, the gloss after it")
        << std::optional(u"MAPLE"_s) << u"MAPLES"_s
        << u"Scored MAPLE: %1.\n%2\n%3"_s.arg(working, stale, gloss)
        << u"Row 2 scored 9, for MAPLE; the box has changed since"_s;
    QTest::newRow("emptied") << std::optional(u"MAPLE"_s) << QString()
                             << u"Scored MAPLE: %1.\n%2\n%3"_s.arg(working, stale, gloss)
                             << u"Row 2 scored 9, for MAPLE; the box has changed since"_s;
    QTest::newRow("typed into a row scored empty")
        << std::optional(QString()) << u"MAP"_s << u"Scored an empty box: 0.\n"_s + stale
        << u"Row 2 scored 0, for an empty box; the box has changed since"_s;
    QTest::newRow("empty as scored")
        << std::optional(QString()) << QString()
        << u"Nothing scored: the box was empty at the last check."_s << u"Row 2 scored 0"_s;
    // An empty box before the first check has nothing to score, so it counts as unchanged and gets
    // no note.
    QTest::newRow("nothing checked yet, empty")
        << none << QString() << QString() << u"Row 2 word"_s;
    QTest::newRow("nothing checked yet, typed")
        << none << u"map"_s << u"Not scored yet: check your words to score it."_s
        << u"Row 2 word, not scored yet"_s;
}

void TestPlaying::rowScoreNotes() {
    QFETCH(std::optional<QString>, scored);
    QFETCH(QString, box);
    QFETCH(QString, note);
    QFETCH(QString, boxName);
    // An empty answer has no working and no definition: the note is made from what the row
    // scored.
    const bool word = scored && !scored->isEmpty();
    const QString working = word ? u"M 3 + A 1 + P 3 + L 1 + E 1 = 9"_s : QString();
    const QStringList glosses =
        word ? QStringList{u"MAPLE: any of numerous trees or shrubs of the genus Acer"_s}
             : QStringList();
    QCOMPARE(game::rowScoreNote(scored, working, glosses, box), note);
    // The wording of the note serves as the expected value: a note about a changed or unscored box
    // contains "since" or "yet", and the others contain neither. Rewording a note has to keep that
    // true.
    QCOMPARE(game::boxChanged(scored, box), note.contains(u"since"_s) || note.contains(u"yet"_s));
    // The row index is zero-based, so 1 is told as Row 2. Before a check the score passed is "0",
    // yet the expected names leave it out.
    QCOMPARE(game::answerBoxName(1, word ? u"9"_s : u"0"_s, scored, box), boxName);
}

// The rows in changed count from 0 and are told from 1, so {0, 1, 4} reads "rows 1, 2 and 5". A
// warning about changed rows goes on a line before the share, which still describes the last
// check.
void TestPlaying::finalScoreNotes_data() {
    QTest::addColumn<std::optional<int>>("checked");
    QTest::addColumn<int>("best");
    QTest::addColumn<QList<int>>("changed");
    QTest::addColumn<QString>("note");
    const std::optional<int> none;
    QTest::newRow("just checked") << std::optional(193) << 412 << QList<int>()
                                  << u"193 of 412 possible (47%)"_s;
    QTest::newRow("the best") << std::optional(412) << 412 << QList<int>()
                              << u"412 of 412 possible (100%)"_s;
    // The share as every other text shows it: never 100 short of the best, never 0 above nothing.
    QTest::newRow("one short of the best")
        << std::optional(411) << 412 << QList<int>() << u"411 of 412 possible (99%)"_s;
    QTest::newRow("a point") << std::optional(1) << 412 << QList<int>()
                             << u"1 of 412 possible (1%)"_s;
    QTest::newRow("one row changed")
        << std::optional(193) << 412 << QList<int>{2}
        << u"A give-up now offers 193, from the last check: row 3 has changed since.\n"
           u"193 of 412 possible (47%)"_s;
    QTest::newRow("three rows changed")
        << std::optional(0) << 412 << QList<int>{0, 1, 4}
        << u"A give-up now offers 0, from the last check: rows 1, 2 and 5 have changed since.\n"
           u"0 of 412 possible (0%)"_s;
    // With a best of 0 there is no share to work out, so the note is empty even though a check has
    // passed.
    QTest::newRow("a deal no word fits") << std::optional(0) << 0 << QList<int>() << QString();
    QTest::newRow("nothing checked, nothing typed") << none << 412 << QList<int>() << QString();
    // Without a passed check there is no score to compare, so the note says what a give-up offers
    // and doesn't list the rows.
    QTest::newRow("nothing checked, words typed")
        << none << 412 << QList<int>{0, 3}
        << u"No check has passed since the deal: a give-up now offers 0."_s;
}

void TestPlaying::finalScoreNotes() {
    QFETCH(std::optional<int>, checked);
    QFETCH(int, best);
    QFETCH(QList<int>, changed);
    QFETCH(QString, note);
    QCOMPARE(game::finalScoreNote(checked, best, changed), note);
}

// Supplies a main() without a GUI application, so the tests run where there is no display. The moc
// include after it is needed because the Q_OBJECT class is declared in a source file, not a
// header.
QTEST_GUILESS_MAIN(TestPlaying)
#include "tst_playing.moc"
