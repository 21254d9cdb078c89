// SPDX-License-Identifier: GPL-3.0-or-later
// Checking and scoring the player's words in the game window, driven through its buttons.
#include "gamefixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Board = fakes::ExampleBoard;

} // namespace

// Plays the game window the way a player does: each test builds its own Board, fills the five
// answer rows, clicks a button by its control name and compares boxes, scores, total and status
// text. Command1 checks and scores the answers, Command3 deals a new game. Qt Test runs the
// private slots in declaration order and feeds a test from the slot of the same name ending in
// _data, so such a pair must be renamed together.
class TestCheck : public QObject {
    Q_OBJECT
private slots:
    void dealShowsBonusDescriptions();
    void emptyAnswersScoreZero();
    void validWordsAreScored();
    void firstFailureIsReported_data();
    void firstFailureIsReported();
    void secondCheckClearsTheMessage();
    void newGameKeepsTheMessage();
    void awkwardInput_data();
    void awkwardInput();
    void pastedParagraph();
};

void TestCheck::dealShowsBonusDescriptions() {
    // One code per row: the letters give the kind of bonus and the digit, counted from 1, the
    // letter it falls on, so DL3 doubles the third letter. A row coded --- has an empty
    // description.
    Board board({u"DL3"_s, u"TW-"_s, u"---"_s, u"TL7"_s, u"DW-"_s});
    // Draws left in the script would mean that the deal consumed them differently from what the
    // board planned, and the texts below would then describe some other deal.
    QVERIFY(board.fakes.random.scriptUsedUp());
    QCOMPARE(board.form->quandrilWords()[2], u"EXAMPLE"_s);
    QCOMPARE(board.info(0), u"Double letter score on the third letter"_s);
    QCOMPARE(board.info(1), u"Tripple word score"_s);
    QCOMPARE(board.info(2), QString());
    QCOMPARE(board.info(3), u"Tripple letter score on the seventh letter"_s);
    QCOMPARE(board.info(4), u"Double word score"_s);
}

void TestCheck::emptyAnswersScoreZero() {
    Board board;
    board.click(u"Command1"_s);
    QCOMPARE(board.form->statusText(), QString());
    QCOMPARE(board.scores(), QStringList(5, u"0"_s));
    QCOMPARE(board.total(), u"Final Score: 0"_s);
}

void TestCheck::validWordsAreScored() {
    Board board({u"---"_s, u"DW-"_s, u"TW-"_s, u"DL1"_s, u"---"_s});
    board.typeAll({u"maple"_s, QString(), u"Example"_s, u"MAPLE"_s, u"example"_s});
    board.click(u"Command1"_s);
    QCOMPARE(board.form->statusText(), QString());
    QCOMPARE(board.boxes(),
             (QStringList{u"MAPLE"_s, QString(), u"EXAMPLE"_s, u"MAPLE"_s, u"EXAMPLE"_s}));
    // MAPLE is 3+1+3+1+1 = 9. EXAMPLE is 18, and using all seven letters adds 50 after the word
    // bonus: 18*3+50 = 104 with TW, 18+50 = 68 without. DL1 counts the M twice, 9+3 = 12. The
    // empty row stays 0 in spite of its DW.
    QCOMPARE(board.scores(), (QStringList{u"9"_s, u"0"_s, u"104"_s, u"12"_s, u"68"_s}));
    QCOMPARE(board.total(), u"Final Score: 193"_s);

    // Checking again rescores every row from what the boxes hold now.
    board.type(0, u"pea"_s);
    board.click(u"Command1"_s);
    // PEA is 3+1+1 = 5 in place of 9, so the total drops by 4 to 189; a total that added to the
    // previous one would show here.
    QCOMPARE(board.scores(), (QStringList{u"5"_s, u"0"_s, u"104"_s, u"12"_s, u"68"_s}));
    QCOMPARE(board.total(), u"Final Score: 189"_s);
}

// What the window makes of a failed check; which answer fails, and why, is the rules' to say.
void TestCheck::firstFailureIsReported_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("failingRow");

    // ZZZ in row 3 fails as well, so this also shows that checking stops at the first bad row.
    QTest::newRow("cannot be formed")
        << QStringList{u"map"_s, u"meets"_s, u"maple"_s, u"zzz"_s, u"axe"_s}
        << u"'MEETS' cannot be formed from 'EXAMPLE'"_s << 1;
    // Both letters of A X are in EXAMPLE, which leaves the space as the only reason to refuse it.
    QTest::newRow("contains a space") << QStringList{u"map"_s, u"lamp"_s, u"a x"_s, u"zzz"_s, u""_s}
                                      << u"'A X' contains a space"_s << 2;
    QTest::newRow("not in the dictionary") << QStringList{u""_s, u""_s, u""_s, u"amp"_s, u"meets"_s}
                                           << u"'AMP' is not in my dictionary"_s << 3;
    QTest::newRow("markup is quoted as typed")
        << QStringList{u"<B>X</B>"_s, u""_s, u""_s, u""_s, u""_s}
        << u"'<B>X</B>' cannot be formed from 'EXAMPLE'"_s << 0;
    // MAPP needs two Ps and EXAMPLE has one, so letters are counted and not just looked up.
    QTest::newRow("last row") << QStringList{u"map"_s, u"map"_s, u"map"_s, u"map"_s, u"mapp"_s}
                              << u"'MAPP' cannot be formed from 'EXAMPLE'"_s << 4;
}

void TestCheck::firstFailureIsReported() {
    QFETCH(QStringList, answers);
    QFETCH(QString, message);
    QFETCH(int, failingRow);

    Board board;
    // A successful check first, so that the scores and total are not zero; otherwise a failed
    // check that wrongly reset them could go unnoticed.
    board.typeAll({u"maple"_s, u"maple"_s, u"maple"_s, u"maple"_s, u"maple"_s});
    board.click(u"Command1"_s);
    const QStringList scoresBefore = board.scores();
    const QString totalBefore = board.total();

    board.typeAll(answers);
    board.click(u"Command1"_s);
    QCOMPARE(board.form->statusText(), message);
    for (int r = 0; r < 5; ++r) {
        // Rows up to the failing one are upper-cased; the rest stay exactly as typed.
        const QString expected = r <= failingRow ? answers[r].toUpper() : answers[r];
        QCOMPARE(board.answer(r)->text(), expected);
    }
    // A failed check leaves all five scores and the total alone, including those of rows that
    // passed before the failing one.
    QCOMPARE(board.scores(), scoresBefore);
    QCOMPARE(board.total(), totalBefore);
}

void TestCheck::secondCheckClearsTheMessage() {
    Board board;
    board.typeAll({u"lamp"_s, u"amp"_s});
    board.click(u"Command1"_s);
    QCOMPARE(board.form->statusText(), u"'AMP' is not in my dictionary"_s);
    board.type(1, u"map"_s);
    board.click(u"Command1"_s);
    QCOMPARE(board.form->statusText(), QString());
    // LAMP is 1+1+3+3 = 8. MAP is 7, doubled to 14 by the bonus that a default Board has in its
    // second row.
    QCOMPARE(board.scores(), (QStringList{u"8"_s, u"14"_s, u"0"_s, u"0"_s, u"0"_s}));
}

void TestCheck::newGameKeepsTheMessage() {
    Board board;
    board.typeAll({u"maple"_s, u"meets"_s});
    board.click(u"Command1"_s);
    const QString message = board.form->statusText();
    QVERIFY(!message.isEmpty());
    // The draws must be scripted before the click, because Command3 deals at once.
    board.scriptNextDeal({u"TW-"_s, u"TW-"_s, u"TW-"_s, u"TW-"_s, u"TW-"_s});
    board.click(u"Command3"_s);
    QCOMPARE(board.form->statusText(), message);
    QCOMPARE(board.boxes(), QStringList(5, QString()));
    QCOMPARE(board.scores(), QStringList(5, u"0"_s));
    QCOMPARE(board.total(), u"Final Score: 0"_s);
    // The default first row has no such bonus, so this text proves that a new deal took place
    // while the old message stayed.
    QCOMPARE(board.info(0), u"Tripple word score"_s);
}

void TestCheck::awkwardInput_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    const QString cannot = u"' cannot be formed from 'EXAMPLE'"_s;
    QTest::newRow("accented") << u"\u00e9lan"_s << u"\u00c9LAN"_s << u"'\u00c9LAN"_s + cannot;
    // Upper-casing can lengthen the text: six characters become seven here, so box and message
    // must take the whole result, not a character-by-character copy.
    QTest::newRow("sharp s becomes SS")
        << u"stra\u00dfe"_s << u"STRASSE"_s << u"'STRASSE"_s + cannot;
    QTest::newRow("dotless i becomes I") << u"\u0131am"_s << u"IAM"_s << u"'IAM"_s + cannot;
    QTest::newRow("Cyrillic") << u"\u043c\u0430\u043f"_s << u"\u041c\u0410\u041f"_s
                              << u"'\u041c\u0410\u041f"_s + cannot;
    // The emoji is two UTF-16 units, which must stay together through upper-casing and quoting.
    QTest::newRow("emoji") << u"map\U0001F600"_s << u"MAP\U0001F600"_s
                           << u"'MAP\U0001F600"_s + cannot;
    QTest::newRow("control character")
        << u"ma\u0007p"_s << u"MA\u0007P"_s << u"'MA\u0007P"_s + cannot;
    QTest::newRow("markup") << u"<i>map</i>"_s << u"<I>MAP</I>"_s << u"'<I>MAP</I>"_s + cannot;
    QTest::newRow("entity") << u"&amp;"_s << u"&AMP;"_s << u"'&AMP;"_s + cannot;
}

void TestCheck::awkwardInput() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    Board board;
    const QSize size = board.form->size();
    board.answer(0)->setText(typed);
    board.click(u"Command1"_s);
    QCOMPARE(board.answer(0)->text(), shown);
    QCOMPARE(board.form->statusText(), message);
    const auto* panel = board.control<QLabel>(u"SB.Panels(1)"_s);
    // With automatic format detection a QLabel could render the quoted <I>MAP</I> as italics and
    // hide the tags; plain text shows what was typed.
    QCOMPARE(panel->textFormat(), Qt::PlainText);
    QCOMPARE(board.form->size(), size);
}

void TestCheck::pastedParagraph() {
    Board board;
    const QSize size = board.form->size();
    QString paragraph;
    for (int i = 0; i < 2000; ++i)
        paragraph += u"The quick brown fox jumps over the lazy dog.\n"_s;
    QGuiApplication::clipboard()->setText(paragraph);
    board.answer(0)->paste();
    // The text is 2000 * 45 = 90000 characters, far beyond the 32767 a QLineEdit accepts by
    // default, so this fails if the box cuts the paste short.
    QVERIFY(board.answer(0)->text().size() > 80000);
    board.click(u"Command1"_s);
    QVERIFY(board.form->statusText().startsWith(u"'THE QUICK BROWN FOX"_s));
    // The text holds spaces as well as letters EXAMPLE lacks; with both faults present, the
    // forming message is the one given.
    QVERIFY(board.form->statusText().endsWith(u"' cannot be formed from 'EXAMPLE'"_s));
    QCOMPARE(board.form->size(), size); // a long message never widens the window
}

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
