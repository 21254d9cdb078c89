// SPDX-License-Identifier: GPL-3.0-or-later
// What the window does for the player beyond the rules: where the focus goes, the finished deal
// revealed with its best score, and scores and bonuses that explain themselves.
#include "game/dealmodel.h"
#include "gamefixture.h"
#include "widgets/elidedlabel.h"
#include "widgets/tooltip.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QStatusBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Board = fakes::ExampleBoard;

// The board with its window active, as the player has it.
struct ActiveBoard : Board {
    using Board::Board;
    bool activate() {
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }
    // The keyboard way to press a button: Tab to it, then Space.
    void press(const QString& button) {
        auto* widget = control<QPushButton>(button);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Space);
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
};

// What a control says when the mouse rests on it: "" when no tooltip shows.
QString toolTipOf(QWidget* widget) {
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    QString shown = widgets::shownToolTipText();
    widgets::hideToolTip();
    return shown;
}

// Both, which must agree.
QString noteOf(QWidget* widget) {
    const QString description = fakes::descriptionOf(widget);
    const QString tip = toolTipOf(widget);
    if (tip != description)
        qWarning() << "tooltip" << tip << "differs from the description" << description;
    return tip == description ? tip : u"<tooltip and description differ>"_s;
}

} // namespace

class TestGuidance : public QObject {
    Q_OBJECT
private slots:
    void focusOnTheFirstBoxAfterEveryDeal_data();
    void focusOnTheFirstBoxAfterEveryDeal();
    void focusOnTheFailingRow();
    void cleanCheckLeavesTheFocus();
    void finishedDealRevealed();
    void revealWaitsForTheFirstDealToEnd();
    void bestDealShownWhole();
    void messageWinsTheRoom_data();
    void messageWinsTheRoom();
    void scoresExplainThemselves();
    void scoresSayWhenTheBoxesChanged();
    void bonusesSayWhoseLetter();
    void givingUpSaysWhatItOffers();
    void checksAndFinishedDealsReachListeners();
};

void TestGuidance::focusOnTheFirstBoxAfterEveryDeal_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer"); // checked before the button
    QTest::addColumn<bool>("prompted");
    QTest::newRow("New Game") << u"Command3"_s << QString() << false;
    QTest::newRow("giving up without a place") << u"Command2"_s << QString() << false;
    QTest::newRow("giving up into the hall of fame") << u"Command2"_s << u"example"_s << true;
}

void TestGuidance::focusOnTheFirstBoxAfterEveryDeal() {
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(bool, prompted);
    ActiveBoard board;
    QVERIFY(board.activate());
    board.fakes.inputBox.answer = u"Ann"_s;
    if (!answer.isEmpty()) {
        board.type(0, answer);
        board.press(u"Command1"_s);
    }
    const int draws = board.fakes.random.drawn();
    board.press(button);
    QVERIFY(board.fakes.random.drawn() > draws); // a new deal
    QCOMPARE(board.fakes.inputBox.asked, prompted ? 1 : 0);
    QCOMPARE(board.focus(), board.answer(0));
    // A stray Space now types into the box instead of throwing the board away.
    const int dealt = board.fakes.random.drawn();
    QTest::keyClick(board.focus(), Qt::Key_Space);
    QCOMPARE(board.fakes.random.drawn(), dealt);
    QCOMPARE(board.answer(0)->text(), u" "_s);
}

void TestGuidance::focusOnTheFailingRow() {
    ActiveBoard board;
    QVERIFY(board.activate());
    board.typeAll({u"maple"_s, u"map"_s, u"amp"_s, u"zzz"_s});
    board.press(u"Command1"_s);
    QCOMPARE(board.form->statusText(), u"'AMP' is not in my dictionary"_s);
    QCOMPARE(board.focus(), board.answer(2));
    QCOMPARE(board.answer(2)->selectedText(), u"AMP"_s);
    // Typing replaces the whole answer at once.
    QTest::keyClicks(board.answer(2), u"lamp"_s);
    QCOMPARE(board.answer(2)->text(), u"lamp"_s);
}

void TestGuidance::cleanCheckLeavesTheFocus() {
    ActiveBoard board;
    QVERIFY(board.activate());
    board.type(1, u"map"_s);
    board.press(u"Command1"_s);
    QCOMPARE(board.form->statusText(), QString());
    QCOMPARE(board.focus(), board.control<QPushButton>(u"Command1"_s));
}

void TestGuidance::finishedDealRevealed() {
    // Rows under TW-, ---, ---, ---, ---: EXAMPLE is every row's best, 104 then 68 four times.
    Board board({u"TW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    board.type(0, u"example"_s);
    board.type(1, u"map"_s);
    board.click(u"Command1"_s);
    QCOMPARE(board.total(), u"Final Score: 111"_s);
    board.type(2, u"lamp"_s); // typed, never checked: it does not count

    board.click(u"Command3"_s);
    QVERIFY(board.waitForRecord());
    const auto* reveal = board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s);
    const QString summary =
        u"Last deal 111 of 376 (30%): EXAMPLE EXAMPLE EXAMPLE EXAMPLE EXAMPLE"_s;
    QCOMPARE(reveal->fullText(), summary);
    QCOMPARE(reveal->accessibleName(), summary);
    const QString details = u"Row 1: EXAMPLE. Best answer: EXAMPLE, 104 points.\n"
                            u"Row 2: EXAMPLE. Best answer: EXAMPLE, 68 points.\n"
                            u"Row 3: EXAMPLE. Best answer: EXAMPLE, 68 points.\n"
                            u"Row 4: EXAMPLE. Best answer: EXAMPLE, 68 points.\n"
                            u"Row 5: EXAMPLE. Best answer: EXAMPLE, 68 points.\n\n"
                            u"Your record: 1 deal since 15 December.\n"
                            u"Average share of the best: 30%.\n"
                            u"Best deal: 30% (111 of 376), 15 December.\n"
                            u"Seven-letter words found: 1.\n"
                            u"Days played of the last 7: 1.\n"
                            u"Share of the best, last 1 deal, oldest first:\n30%."_s;
    QCOMPARE(fakes::toolTipText(reveal), details);
    QCOMPARE(fakes::descriptionOf(reveal), details);
    QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<widgets::ElidedLabel*>(reveal))
                 ->text(QAccessible::Description),
             details);
}

void TestGuidance::revealWaitsForTheFirstDealToEnd() {
    Board board;
    const auto* reveal = board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s);
    QCOMPARE(reveal->fullText(), QString());
    QCOMPARE(fakes::toolTipText(reveal), QString());
    // The message keeps its place across New Game, and the reveal takes the rest.
    const QString message = board.form->statusText();
    board.click(u"Command3"_s);
    QCOMPARE(board.form->statusText(), message);
    QVERIFY(reveal->fullText().startsWith(u"Last deal 0 of "_s));
}

// The deal a player most wants to see whole: at the best possible, with the message panel empty,
// every word shows; in less room, whole words only, the figures first.
void TestGuidance::bestDealShownWhole() {
    Board board({u"---"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    board.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.form.get()));
    board.typeAll({u"example"_s, u"example"_s, u"example"_s, u"example"_s, u"example"_s});
    board.click(u"Command1"_s);
    QCOMPARE(board.total(), u"Final Score: 340"_s);
    board.scriptNextDeal({u"---"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    board.click(u"Command3"_s);
    QApplication::processEvents();
    auto* reveal = board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s);
    const QString whole = u"Last deal 340 of 340 (100%): EXAMPLE EXAMPLE EXAMPLE EXAMPLE EXAMPLE"_s;
    QCOMPARE(board.form->statusText(), QString());
    QCOMPARE(reveal->fullText(), whole);
    QCOMPARE(reveal->text(), whole);

    // Any narrower, and the panel keeps the words it shows whole, the figures first.
    widgets::ElidedLabel label;
    label.setFont(reveal->font());
    label.setFullText(whole);
    label.show();
    const int full = label.fontMetrics().horizontalAdvance(whole);
    const int figures =
        label.fontMetrics().horizontalAdvance(u"Last deal 340 of 340 (100%): \u2026"_s);
    for (int width = figures; width < full; ++width) {
        label.resize(width, reveal->height());
        const QString shown = label.text();
        QVERIFY2(shown.endsWith(u" \u2026"_s) && whole.startsWith(shown.chopped(2) + u' ') &&
                     label.fontMetrics().horizontalAdvance(shown) <= width,
                 qPrintable(u"%1 px: %2"_s.arg(width).arg(shown)));
    }
}

void TestGuidance::messageWinsTheRoom_data() {
    QTest::addColumn<QString>("answer"); // checked before the deal is replaced
    QTest::addColumn<QString>("cause");  // the hall of fame's file could not be saved for
    QTest::addColumn<QString>("message");
    // W is the widest letter there is.
    QTest::newRow("the longest check message")
        << u"wwwwwww"_s << QString() << u"'WWWWWWW' cannot be formed from 'EXAMPLE'"_s;
    QTest::newRow("the word count")
        << QString() << QString() << u"Dictionary loaded. 6 words in memory."_s;
    QTest::newRow("the word count beside a notice")
        << QString() << u"No space left on device"_s << u"Dictionary loaded. 6 words in memory."_s;
    QTest::newRow("the longest check message beside a notice")
        << u"wwwwwww"_s << u"No space left on device"_s
        << u"'WWWWWWW' cannot be formed from 'EXAMPLE'"_s;
}

void TestGuidance::messageWinsTheRoom() {
    // The message shows whole; a notice of a file takes what it leaves, the finished deal what is
    // left after that: neither ever covers what comes before it.
    QFETCH(QString, answer);
    QFETCH(QString, cause);
    QFETCH(QString, message);
    Board board({u"---"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    board.fakes.storage.settingsCause = cause;
    board.fakes.storage.folder = QDir::homePath() + u"/.config/Quandril"_s;
    if (!answer.isEmpty()) {
        board.type(0, answer);
        board.click(u"Command1"_s);
    }
    board.fakes.inputBox.answer = u"Ann"_s;
    board.click(u"Command3"_s); // the reveal that must make room
    if (!cause.isEmpty())
        board.fakes.storage.change([](platform::Settings& settings) {
            settings.insert(u"Window/Width"_s, u"1"_s);
            return false;
        });
    QApplication::processEvents();
    QCOMPARE(board.form->statusText(), message);
    QCOMPARE(board.notices(), cause.isEmpty() ? QString()
                                              : u"The hall of fame could not be saved in "
                                                "~/.config/Quandril: No space left on device."_s);
    const auto* panel = board.control<QLabel>(u"SB.Panels(1)"_s);
    const auto* notices = board.control<widgets::ElidedLabel>(u"SB.Notices"_s);
    const auto* reveal = board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s);
    QVERIFY(!reveal->fullText().isEmpty());
    const QRect bar = board.form->findChild<QStatusBar*>(u"SB"_s)->rect();
    QVERIFY2(
        panel->fontMetrics().horizontalAdvance(message) <= panel->contentsRect().width(),
        qPrintable(u"%1 px of text in %2 px"_s.arg(panel->fontMetrics().horizontalAdvance(message))
                       .arg(panel->contentsRect().width())));
    QVERIFY(bar.contains(panel->geometry()));
    int end = panel->geometry().right();
    if (!cause.isEmpty()) {
        QVERIFY(!notices->isHidden());
        QVERIFY(notices->width() == 0 || notices->geometry().left() > end);
        QVERIFY(notices->fontMetrics().horizontalAdvance(notices->text()) <=
                std::max(0, notices->contentsRect().width()));
        end = std::max(end, notices->geometry().right());
    }
    QVERIFY(reveal->width() == 0 || reveal->geometry().left() > end);
    QVERIFY(reveal->fontMetrics().horizontalAdvance(reveal->text()) <=
            std::max(0, reveal->contentsRect().width()));
    QCOMPARE(reveal->accessibleName(), reveal->fullText());

    // A line stands between the message and the panel after it, in the gap between them.
    auto* statusBar = board.form->findChild<QStatusBar*>(u"SB"_s);
    const QImage image = statusBar->grab().toImage();
    const QColor line = statusBar->palette().color(QPalette::Mid);
    const QWidget* next = !cause.isEmpty() && notices->width() > 0
                              ? static_cast<const QWidget*>(notices)
                              : static_cast<const QWidget*>(reveal);
    // In the image's own pixels, at whatever scale the screen draws.
    const qreal scale = image.devicePixelRatio();
    const int y = int(panel->geometry().center().y() * scale);
    bool drawn = false;
    for (int x = int((panel->geometry().right() + 1) * scale);
         x < int(next->geometry().left() * scale); ++x)
        drawn = drawn || image.pixelColor(x, y) == line;
    QVERIFY(drawn);
}

void TestGuidance::scoresExplainThemselves() {
    // Rows under ---, DW-, TW-, DL1 and DL2.
    Board board({u"---"_s, u"DW-"_s, u"TW-"_s, u"DL1"_s, u"DL2"_s});
    board.typeAll({u"maple"_s, u"axe"_s, u"example"_s, u"map"_s, u"pea"_s});
    board.click(u"Command1"_s);
    QCOMPARE(board.scores(), (QStringList{u"9"_s, u"20"_s, u"104"_s, u"10"_s, u"6"_s}));
    const QStringList workings{
        u"M 3 + A 1 + P 3 + L 1 + E 1 = 9"_s,
        u"A 1 + X 8 + E 1 = 10, \u00d7 2 for the word = 20"_s,
        u"E 1 + X 8 + A 1 + M 3 + P 3 + L 1 + E 1 = 18, \u00d7 3 for the word = 54, "
        u"+ 50 for all seven letters = 104"_s,
        u"M 3\u00d72 + A 1 + P 3 = 10"_s,
        u"P 3 + E 1\u00d72 + A 1 = 6"_s,
    };
    for (int r = 0; r < 5; ++r) {
        auto* score = board.control<QLabel>(u"lblScore(%1)"_s.arg(r));
        QCOMPARE(noteOf(score), workings[r]);
        // The spoken name stays as it was.
        QCOMPARE(QAccessible::queryAccessibleInterface(score)->text(QAccessible::Name),
                 u"Row %1 score: %2"_s.arg(r + 1).arg(score->text()));
    }
    // A new deal clears them with the scores.
    board.click(u"Command3"_s);
    QCOMPARE(noteOf(board.control<QLabel>(u"lblScore(2)"_s)), QString());
}

void TestGuidance::scoresSayWhenTheBoxesChanged() {
    // Rows of EXAMPLE's letters under ---, DW-, TW-, DL6 and ---: the best answers score 68, 86,
    // 104, 69 and 68, 395 in all.
    Board board({u"---"_s, u"DW-"_s, u"TW-"_s, u"DL6"_s, u"---"_s});
    auto* total = board.control<QLabel>(u"lblTotalScore"_s);
    const auto score = [&board](int r) { return board.control<QLabel>(u"lblScore(%1)"_s.arg(r)); };
    QCOMPARE(noteOf(total), QString());

    // Before any check, words typed count for nothing yet.
    board.type(0, u"maple"_s);
    QCOMPARE(noteOf(score(0)), u"Not scored yet: check your words to score it."_s);
    QCOMPARE(noteOf(total), u"No check has passed since the deal: a give-up now offers 0."_s);

    board.typeAll({u"maple"_s, u"axe"_s, u"example"_s, u"maple"_s});
    board.click(u"Command1"_s);
    QCOMPARE(board.total(), u"Final Score: 142"_s);
    QCOMPARE(noteOf(total), u"142 of 395 possible (36%)"_s);
    // A letter bonus past the end of the word says why it counted nothing.
    QCOMPARE(noteOf(score(3)),
             u"M 3 + A 1 + P 3 + L 1 + E 1 = 9; double letter score unused: no sixth letter"_s);

    // Words changed after the check: the old scores stay, and say what they are for.
    board.type(1, u"ax"_s);
    board.type(4, u"lamp"_s);
    QCOMPARE(noteOf(score(1)), u"Scored AXE: A 1 + X 8 + E 1 = 10, \u00d7 2 for the word = 20.\n"
                               u"The box has changed since: check again to score it."_s);
    QCOMPARE(noteOf(score(4)), u"Scored an empty box: 0.\nThe box has changed since: check again "
                               u"to score it."_s);
    QCOMPARE(noteOf(total), u"A give-up now offers 142, from the last check: rows 2 and 5 have "
                            u"changed since.\n142 of 395 possible (36%)"_s);
    // The same word again, in lower case, is what was scored.
    board.type(1, u"axe"_s);
    QCOMPARE(noteOf(score(1)), u"A 1 + X 8 + E 1 = 10, \u00d7 2 for the word = 20"_s);

    // A failed check scores nothing, so the notes still speak of the last one that passed.
    board.type(0, u"mapz"_s);
    board.click(u"Command1"_s);
    QCOMPARE(board.total(), u"Final Score: 142"_s);
    QVERIFY(noteOf(total).startsWith(
        u"A give-up now offers 142, from the last check: rows 1 and 5 have changed since."_s));
    // Why the box's word was refused comes first, above what was scored before it.
    QCOMPARE(noteOf(score(0)), u"Cannot be formed: no Z in this row.\nScored MAPLE: M 3 + A 1 + "
                               u"P 3 + L 1 + E 1 = 9.\nThe box has changed since: check again to "
                               u"score it."_s);

    // Checked again, everything is current; a new deal forgets it all.
    board.type(0, u"example"_s);
    board.click(u"Command1"_s);
    QCOMPARE(noteOf(total), u"209 of 395 possible (53%)"_s);
    board.click(u"Command3"_s);
    QCOMPARE(noteOf(total), QString());
    QCOMPARE(noteOf(score(0)), QString());
}

void TestGuidance::bonusesSayWhoseLetter() {
    Board board({u"DL2"_s, u"TL7"_s, u"DW-"_s, u"TW-"_s, u"---"_s});
    const QStringList explanations{
        u"Counts the second letter of your word twice, whichever tile it comes from."_s,
        u"Counts the seventh letter of your word three times, whichever tile it comes from."_s,
        u"Counts the letters of your whole word twice; the 50 for using all seven letters is "
        u"added after."_s,
        u"Counts the letters of your whole word three times; the 50 for using all seven letters "
        u"is added after."_s,
        QString(),
    };
    for (int r = 0; r < 5; ++r)
        QCOMPARE(fakes::toolTipText(board.control<QLabel>(u"lblInfo(%1)"_s.arg(r))),
                 explanations[r]);
}

void TestGuidance::givingUpSaysWhatItOffers() {
    Board board;
    QCOMPARE(fakes::toolTipText(board.control<QPushButton>(u"Command2"_s)),
             u"Offers the final score of your last check to the hall of fame, then deals a new "
             u"board. Words typed since the last check do not count: check them first."_s);
}

void TestGuidance::checksAndFinishedDealsReachListeners() {
    // Listeners of its own, connected from outside the window, as the record of deals is: to the
    // window's checks, and to the deal it tells.
    Board board({u"TW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    QList<game::CheckResult> checks;
    QList<game::FinishedDeal> deals;
    QObject::connect(board.form.get(), &game::Form1::answersChecked,
                     [&](const game::CheckResult& result) { checks << result; });
    QObject::connect(board.form->findChild<game::DealModel*>(), &game::DealModel::finished,
                     [&](const game::FinishedDeal& deal) { deals << deal; });

    board.typeAll({u"example"_s, u"map"_s});
    board.click(u"Command1"_s);
    board.type(1, u"mapp"_s);
    board.click(u"Command1"_s);
    QCOMPARE(checks.size(), 2);
    const game::Rows passed{u"EXAMPLE"_s, u"MAP"_s, QString(), QString(), QString()};
    QVERIFY(checks[0].passed());
    QCOMPARE(checks[0].answers, passed);
    QCOMPARE(checks[0].scores, (game::RowScores{104, 7, 0, 0, 0}));
    QCOMPARE(checks[0].total, 111);
    QVERIFY(!checks[1].passed());
    QCOMPARE(checks[1].answers[1], u"MAPP"_s);
    QCOMPARE(checks[1].failure, (game::CheckFailure{1, u"'MAPP' cannot be formed from 'EXAMPLE'"_s,
                                                    game::Fault::CannotBeFormed}));

    // Giving up finishes the deal once the hall of fame is done with, before the next is dealt.
    board.fakes.inputBox.answer = u"Ann"_s;
    int finishedWhileOpen = -1;
    board.fakes.hallOfFame.whileOpen = [&] { finishedWhileOpen = int(deals.size()); };
    board.scriptNextDeal({u"---"_s, u"---"_s, u"---"_s, u"---"_s, u"DL2"_s});
    board.click(u"Command2"_s);
    QCOMPARE(finishedWhileOpen, 0);
    QCOMPARE(deals.size(), 1);
    const game::FinishedDeal& deal = deals[0];
    QCOMPARE(deal.dealtWords[4], u"EXAMPLE"_s);
    QCOMPARE(deal.letters[4], u"EXAMPLE"_s);
    QCOMPARE(deal.codes[0], game::BonusCode(u"TW-"_s));
    QCOMPARE(deal.offeredScore, 111); // the last check that passed, not the one that failed
    QCOMPARE(deal.bestTotal, 376);
    QCOMPARE(deal.solution[0].best, (game::BestAnswer{u"EXAMPLE"_s, 104}));
    QCOMPARE(deal.solution[1].sevenLetterWords, QStringList{u"EXAMPLE"_s});
    QCOMPARE(deal.otherWords[1], QStringList());
    QVERIFY(deal.passedAnswers == passed);

    // New Game finishes the next deal, in which nothing was checked.
    board.click(u"Command3"_s);
    QCOMPARE(deals.size(), 2);
    QCOMPARE(deals[1].codes[4], game::BonusCode(u"DL2"_s));
    QCOMPARE(deals[1].offeredScore, 0);
    QVERIFY(!deals[1].passedAnswers);
    QCOMPARE(checks.size(), 2);
}

QTEST_MAIN(TestGuidance)
#include "tst_guidance.moc"
