// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told beyond what the windows show, as plain texts.
#include "game/spoken.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Holds the texts built by the functions of game/spoken.h to their exact wording. Each data row
// calls its function while the table is being filled and stores the result beside the expected
// text, so the test itself only compares two strings. The rows share no state, and a changed
// plural, comma or full stop fails under the name of its row.
class TestSpoken : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
};

void TestSpoken::texts_data() {
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tile worth 1") << game::tileName(u"E"_s, 1) << u"E, 1 point"_s;
    QTest::newRow("tile worth 10") << game::tileName(u"Q"_s, 10) << u"Q, 10 points"_s;
    QTest::newRow("empty tile") << game::tileName(QString(), 0) << QString();
    // Rows are counted from 0 in the code and from 1 in speech, so index 4 is spoken as row 5.
    QTest::newRow("box") << game::answerBoxName(4) << u"Row 5 word"_s;
    // Between commas each letter is named: a lone A is not read as the word "a".
    QTest::newRow("bonus and letters")
        << game::answerBoxDescription(u"Tripple word score"_s, u"RDRIATE"_s)
        << u"Tripple word score. Letters: R, D, R, I, A, T, E"_s;
    QTest::newRow("no bonus") << game::answerBoxDescription(QString(), u"PEEXMAL"_s)
                              << u"No bonus. Letters: P, E, E, X, M, A, L"_s;
    QTest::newRow("row score") << game::rowScoreName(2, u"27"_s) << u"Row 3 score: 27"_s;
    // Matched as the check matches: a letter used becomes a space, which a space then matches.
    QTest::newRow("a letter the row lacks")
        << game::missingLetter(u"MEETS"_s, u"example"_s) << u"no T in this row"_s;
    // T and the first O are used up, so the second O fails before the second T, which the row
    // lacks too, is reached: the first failure is the one named.
    QTest::newRow("a second of a letter the row has once")
        << game::missingLetter(u"TOOT"_s, u"TALLOWS"_s) << u"no second O in this row"_s;
    QTest::newRow("a third of a letter the row has twice")
        << game::missingLetter(u"EEE"_s, u"EXAMPLE"_s) << u"no third E in this row"_s;
    QTest::newRow("a space where nothing is used yet")
        << game::missingLetter(u" MAP"_s, u"EXAMPLE"_s) << u"no space in this row"_s;
    // M leaves a space behind, which the typed space then matches; A is found, and Z is the first
    // to fail.
    QTest::newRow("a space after a letter used")
        << game::missingLetter(u"M AZ"_s, u"EXAMPLE"_s) << u"no Z in this row"_s;
    QTest::newRow("nothing missing")
        << game::missingLetter(u"EXAMPLE"_s, u"EXAMPLE"_s) << QString();
    QTest::newRow("reason: cannot be formed")
        << game::rejectedReason(game::Fault::CannotBeFormed, u"MEETS"_s, u"EXAMPLE"_s)
        << u"Cannot be formed: no T in this row"_s;
    // The space here would match a letter already used, so the text has to come from the fault and
    // not from a missing letter.
    QTest::newRow("reason: a space")
        << game::rejectedReason(game::Fault::ContainsSpace, u"MAP LE"_s, u"EXAMPLE"_s)
        << u"Contains a space"_s;
    QTest::newRow("reason: not in the list")
        << game::rejectedReason(game::Fault::NotInDictionary, u"PLEA"_s, u"EXAMPLE"_s)
        << u"Not in my dictionary"_s;
    // Read as made-up words when run together: "TTSOFIU", "OUT FITS".
    QTest::newRow("spelled") << game::spelled(u"OUT FITS"_s) << u"O, U, T, space, F, I, T, S"_s;
    // The failure carries a row index and a message for the eye; the spoken text takes the row
    // from the index, its wording from the fault, and spells the answer instead of quoting it.
    QTest::newRow("not in the list")
        << game::failureAnnouncement(
               {1, u"'PLEA' is not in my dictionary"_s, game::Fault::NotInDictionary}, u"PLEA"_s,
               u"PEEXMAL"_s)
        << u"Not in my dictionary, row 2: P, L, E, A."_s;
    QTest::newRow("cannot be formed")
        << game::failureAnnouncement(
               {0, u"'MEETS' cannot be formed from 'TTSOFIU'"_s, game::Fault::CannotBeFormed},
               u"MEETS"_s, u"TTSOFIU"_s)
        << u"Cannot be formed, row 1: M, E, E, T, S. No M in this row."_s;
    QTest::newRow("a space") << game::failureAnnouncement(
                                    {4, u"'MAP LE' contains a space"_s, game::Fault::ContainsSpace},
                                    u"MAP LE"_s, u"PEEXMAL"_s)
                             << u"Contains a space, row 5: M, A, P, space, L, E."_s;
    QTest::newRow("new board") << game::newBoardAnnouncement() << u"New board dealt."_s;
    QTest::newRow("new board, focus staying in the first box")
        << game::newBoardAnnouncement(u"Double word score"_s, u"PEEXMAL"_s)
        << u"New board dealt. Row 1 word. Double word score. Letters: P, E, E, X, M, A, L."_s;
    // 186 / 304 is 0.6118, spoken as a whole percentage.
    QTest::newRow("deal over") << game::dealOverAnnouncement(186, 304)
                               << u"Deal over: 186 of 304 possible, 61%."_s;
    // The row scores add up to the total, 9 + 0 + 18 + 12 + 37 = 76, and a row of 0 is still
    // spoken.
    QTest::newRow("scores") << game::scoresAnnouncement(76, {9, 0, 18, 12, 37})
                            << u"Final Score: 76. Row scores: 9, 0, 18, 12, 37."_s;
}

// A null and an empty QString compare equal, so rows that expect QString() accept either.
void TestSpoken::texts() {
    QFETCH(QString, spoken);
    QFETCH(QString, expected);
    QCOMPARE(spoken, expected);
}

QTEST_GUILESS_MAIN(TestSpoken)
#include "tst_spoken.moc"
