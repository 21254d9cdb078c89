// SPDX-License-Identifier: GPL-3.0-or-later
// How the record is shown: the chart of the recent deals' share of the best, and the tooltip
// that shows it under its text.
#include "gamefixture.h"
#include "record/record.h"
#include "widgets/elidedlabel.h"
#include "widgets/sharechart.h"
#include "widgets/tooltip.h"
#include "wordlist/definitions.h"

#include <QAccessible>
#include <QFrame>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

const QColor kBar(200, 0, 0);
const QColor kBest(0, 150, 0);
const QColor kNothing(0, 0, 160);
const QColor kBackground(Qt::white);

constexpr int kSlot = 8;
constexpr int kHeight = 41; // 40 pixels of bar above the baseline

QImage chartOf(const QList<int>& shares) {
    QImage image(record::kChartDeals * kSlot, kHeight, QImage::Format_RGB32);
    image.fill(kBackground);
    QPalette palette;
    palette.setColor(QPalette::Highlight, kBar);
    palette.setColor(QPalette::Link, kBest);
    palette.setColor(QPalette::ToolTipText, kNothing);
    QPainter painter(&image);
    widgets::paintShares(painter, image.rect(), shares, record::kChartDeals, palette);
    return image;
}

// The height of slot's bar, from the newest at 0 leftwards, and its colour.
std::pair<int, QColor> bar(const QImage& image, int fromRight) {
    const int x = image.width() - (fromRight + 1) * kSlot + kSlot / 2;
    int height = 0;
    QColor colour;
    for (int y = 0; y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel == kBar || pixel == kBest || pixel == kNothing) {
            ++height;
            colour = pixel;
        }
    }
    return {height, colour};
}

} // namespace

class TestRecordView : public QObject {
    Q_OBJECT
private slots:
    void chartBarsFollowTheShares();
    void chartDrawsWithinItsSize();
    void chartShowsTheLastDeals();
    void nothingIsReadAtStartUp();
    void everyFinishedDealIsRecorded();
    void finishedDealShowsTheRecord();
    void recordFailureStandsUntilMended();
    void wordsAreExplained();
    void finishedDealExplainedOnceRead();
    void recordGreetsThePlayer();
};

void TestRecordView::chartBarsFollowTheShares() {
    const QImage image = chartOf({100, 0, 1, 50, 99});
    QCOMPARE(bar(image, 0), std::pair(40, kBar)); // 99 % rounds to the top, but is not the best
    QCOMPARE(bar(image, 1).first, 20);
    QCOMPARE(bar(image, 2).first, 1);                // the least share still shows
    QCOMPARE(bar(image, 3), std::pair(2, kNothing)); // a deal that scored nothing is no gap
    QCOMPARE(bar(image, 4), std::pair(40, kBest));
    QCOMPARE(bar(image, 5).first, 0); // no deal there yet
}

// The chart asks for room for all it draws, its caption's last descenders included.
void TestRecordView::chartDrawsWithinItsSize() {
    // At the sizes the tooltip draws it, from the plain one to a maximised window's.
    for (const qreal points : {9.0, 11.3, 13.5, 14.7, 16.9, 22.9, 26.6}) {
        widgets::ShareChart chart;
        QFont font = QToolTip::font();
        font.setPointSizeF(points);
        chart.setFont(font);
        chart.setShares({50, 100}, record::kChartDeals);
        const QSize size = chart.sizeHint();
        // Room around it, to see whether anything is drawn there.
        chart.setFixedSize(size + QSize(20, 20));
        QImage image(chart.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        chart.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // no background
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (x >= size.width() || y >= size.height())
                    QVERIFY2(
                        image.pixel(x, y) == qRgb(255, 255, 255),
                        qPrintable(u"at %1 points, drawn at %2, %3, outside %4 x %5"_s.arg(points)
                                       .arg(x)
                                       .arg(y)
                                       .arg(size.width())
                                       .arg(size.height())));
    }
}

void TestRecordView::chartShowsTheLastDeals() {
    QList<int> shares;
    for (int i = 0; i < record::kChartDeals + 5; ++i)
        shares << (i < 5 ? 100 : 50);
    const QImage image = chartOf(shares);
    for (int slot = 0; slot < record::kChartDeals; ++slot)
        QCOMPARE(bar(image, slot), std::pair(20, kBar));
}

namespace {

// What hovering over the widget does, at its centre.
bool askForToolTip(QWidget* widget) {
    const QPoint centre = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    return QApplication::sendEvent(widget, &event) && event.isAccepted();
}

} // namespace

void TestRecordView::nothingIsReadAtStartUp() {
    const fakes::ExampleBoard board;
    QCOMPARE(board.fakes.storage.recordReads, 0);
    QVERIFY(board.fakes.storage.deals.isEmpty());
}

void TestRecordView::everyFinishedDealIsRecorded() {
    // Rows under TW-, ---, ---, ---, ---: EXAMPLE is every row's best, 104 then 68 four times.
    fakes::ExampleBoard board({u"TW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    board.typeAll({u"example"_s, u"map"_s});
    board.click(u"Command1"_s);
    board.type(2, u"lamp"_s); // typed, never checked: not the player's answer
    board.scriptNextDeal({u"DL3"_s, u"---"_s, u"---"_s, u"---"_s, u"DW-"_s});
    board.click(u"Command3"_s);
    // A word typed and given up on: nothing checked, and no hall of fame to enter.
    board.type(4, u"ma"_s);
    board.click(u"Command2"_s);
    // Replaced untouched, and given up on untouched: skipped.
    board.click(u"Command3"_s);
    board.click(u"Command2"_s);
    // Checked, then closed with the window.
    board.type(0, u"lamp"_s);
    board.click(u"Command1"_s);
    board.type(1, u"ample"_s);
    board.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.form.get()));
    board.form->close();
    QVERIFY(QTest::qWaitFor([&board] { return board.fakes.storage.deals.size() == 5; }, 5000));
    // What the record shows counts the played and the closed alone.
    QVERIFY(board.waitForRecord(3));
    QTest::qWait(50);
    QCOMPARE(board.recordTold, 3);

    const QList<record::RecordedDeal>& deals = board.fakes.storage.deals;
    QCOMPARE(deals.size(), 5);
    using record::Ending;
    QCOMPARE(deals[0].ending, Ending::Played);
    QCOMPARE(deals[1].ending, Ending::Played);
    QCOMPARE(deals[2].ending, Ending::Skipped);
    QCOMPARE(deals[3].ending, Ending::Skipped);
    QCOMPARE(deals[4].ending, Ending::Closed);
    QCOMPARE(deals[4].score, 8); // LAMP's, the last check: AMPLE came after it
    QCOMPARE(deals[4].answers, (game::Rows{u"LAMP"_s, {}, {}, {}, {}}));
    // Nothing more is shown or said of a deal the window closed on.
    QVERIFY(board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s)
                ->fullText()
                .startsWith(u"Last deal 0 of"_s));
    const game::Rows examples{u"EXAMPLE"_s, u"EXAMPLE"_s, u"EXAMPLE"_s, u"EXAMPLE"_s, u"EXAMPLE"_s};
    QCOMPARE(deals[0].finished, board.fakes.clock.now());
    QCOMPARE(deals[0].score, 111);
    QCOMPARE(deals[0].best, 376);
    QCOMPARE(deals[0].dealtWords, examples);
    QCOMPARE(deals[0].bonusCodes,
             (std::array<QString, 5>{u"TW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s}));
    QCOMPARE(deals[0].answers, (game::Rows{u"EXAMPLE"_s, u"MAP"_s, {}, {}, {}}));
    QCOMPARE(deals[1].score, 0);
    QCOMPARE(deals[1].bonusCodes,
             (std::array<QString, 5>{u"DL3"_s, u"---"_s, u"---"_s, u"---"_s, u"DW-"_s}));
    QCOMPARE(deals[1].answers, game::Rows{});
}

void TestRecordView::finishedDealShowsTheRecord() {
    fakes::ExampleBoard board({u"TW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    // Two deals from earlier runs, a week and a day ago.
    const QDateTime now = board.fakes.clock.now();
    record::RecordedDeal earlier;
    earlier.finished = now.addDays(-7);
    earlier.score = 200;
    earlier.best = 200;
    earlier.answers = {u"EXAMPLE"_s, u"EXAMPLE"_s};
    board.fakes.storage.deals << earlier;
    earlier.finished = now.addDays(-1);
    earlier.score = 50;
    board.fakes.storage.deals << earlier;

    board.typeAll({u"example"_s, u"example"_s, u"example"_s, u"example"_s, u"example"_s});
    board.click(u"Command1"_s);
    board.click(u"Command3"_s);
    QVERIFY(board.waitForRecord(3));
    auto* panel = board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s);
    QCOMPARE(panel->fullText(), u"Last deal 376 of 376 (100%): EXAMPLE EXAMPLE "
                                "EXAMPLE EXAMPLE EXAMPLE"_s);
    const QString record = u"Your record: 3 deals since 8 December.\n"
                           "Average share of the best: 75%.\n"
                           "Best deal: 100% (376 of 376), 15 December.\n"
                           "Seven-letter words found: 9.\n"
                           "Days played of the last 7: 2.\n"
                           "Share of the best, last 3 deals, oldest first:\n100%, 25%, 100%."_s;
    QVERIFY2(fakes::descriptionOf(panel).endsWith(u"\n\n"_s + record),
             qPrintable(fakes::descriptionOf(panel)));
    QVERIFY(fakes::descriptionOf(panel).startsWith(u"Row 1: EXAMPLE."_s));

    // The tooltip shows the same text, and the chart of the same shares under it.
    board.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.form.get()));
    QVERIFY(askForToolTip(panel));
    const QFrame* shown = widgets::shownToolTip();
    QVERIFY(shown);
    QCOMPARE(widgets::shownToolTipText(), fakes::descriptionOf(panel));
    QCOMPARE(shown->findChild<widgets::ShareChart*>()->shares(), (QList<int>{100, 25, 100}));
    widgets::hideToolTip();
}

void TestRecordView::recordFailureStandsUntilMended() {
    fakes::ExampleBoard board;
    board.fakes.storage.folder = QDir::homePath() + u"/.local/share/Quandril"_s;
    board.fakes.storage.recordCause = u"another program is using it"_s;
    board.type(0, u"map"_s);
    board.click(u"Command3"_s);
    QVERIFY(board.waitForRecord());
    const QString notice = u"Your record could not be saved in ~/.local/share/Quandril: another "
                           u"program is using it."_s;
    QCOMPARE(board.notices(), notice);
    // The game goes on: the deal is shown with the record as this run keeps it, and the notice
    // stands through a check, which clears the message beside it.
    const auto* panel = board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s);
    QVERIFY(fakes::descriptionOf(panel).contains(u"Your record: 1 deal since"_s));
    board.click(u"Command1"_s);
    QCOMPARE(board.form->statusText(), QString());
    QCOMPARE(board.notices(), notice);
    board.click(u"Command3"_s); // checked, so played
    QVERIFY(board.waitForRecord(2));
    QCOMPARE(board.notices(), notice);
    // Let go of: what was kept is written, and the notice goes.
    board.fakes.storage.recordCause.clear();
    board.fakes.storage.retry();
    QCOMPARE(board.notices(), QString());
    QCOMPARE(board.fakes.storage.deals.size(), 2);
}

void TestRecordView::wordsAreExplained() {
    fakes::ExampleBoard board;
    // Written once the game has started: read when first needed, not at start-up.
    board.fakes.files.writeFile(u"definitions.dat"_s,
                                "quandril-definitions 2\n"
                                "example\ta representative form or pattern\n"
                                "map\ta diagrammatic representation of the <b>earth</b>'s surface\n"
                                "maple\t=map\n");
    // The first check sets them reading, off the window's thread: they are there a moment
    // later.
    auto* definitions = board.form->findChild<wordlist::DefinitionsOnDemand*>();
    QSignalSpy ready(definitions, &wordlist::DefinitionsOnDemand::ready);
    board.typeAll({u"example"_s, u"maple"_s});
    board.click(u"Command1"_s);
    QVERIFY(ready.wait());
    // As a screen reader reads each row score, and its tooltip shows: worked out when asked.
    const auto note = [&board](int r) {
        return QAccessible::queryAccessibleInterface(
                   board.control<QLabel>(u"lblScore(%1)"_s.arg(r)))
            ->text(QAccessible::Description);
    };
    QVERIFY2(note(0).endsWith(u"\nEXAMPLE: a representative form or pattern"_s),
             qPrintable(note(0)));
    QVERIFY(note(0).contains(u"E 1 + X "_s)); // the working before it
    // Through the entry it points to, as an inflected form's is, naming it.
    QVERIFY(note(1).endsWith(
        u"\nMAPLE (map): a diagrammatic representation of the <b>earth</b>'s surface"_s));
    QCOMPARE(note(2), u"Nothing scored: the box was empty at the last check."_s);

    board.click(u"Command3"_s);
    const auto* panel = board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s);
    QVERIFY2(
        fakes::descriptionOf(panel).startsWith(u"Row 1: EXAMPLE. Best answer: EXAMPLE, 68 points.\n"
                                               "  EXAMPLE: a representative form or pattern\n"
                                               "Row 2: EXAMPLE. Best answer: EXAMPLE, 86 points.\n"
                                               "  EXAMPLE: a representative form or pattern\n"_s),
        qPrintable(fakes::descriptionOf(panel)));
}

// A deal finished before the definitions were read is explained once they are.
void TestRecordView::finishedDealExplainedOnceRead() {
    fakes::ExampleBoard board;
    board.fakes.files.writeFile(u"definitions.dat"_s, "quandril-definitions 2\n"
                                                      "example\ta representative form\n");
    auto* definitions = board.form->findChild<wordlist::DefinitionsOnDemand*>();
    QSignalSpy ready(definitions, &wordlist::DefinitionsOnDemand::ready);
    board.click(u"Command3"_s);
    const auto* panel = board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s);
    QVERIFY(ready.wait());
    QVERIFY2(fakes::descriptionOf(panel).contains(u"\n  EXAMPLE: a representative form\n"_s),
             qPrintable(fakes::descriptionOf(panel)));
}

// Once the window is up, the record stored by earlier runs is on show before any deal is over;
// with none stored, the panel stays empty.
void TestRecordView::recordGreetsThePlayer() {
    {
        fakes::ExampleBoard board;
        const QDateTime now = board.fakes.clock.now();
        record::RecordedDeal earlier;
        earlier.finished = now.addDays(-7);
        earlier.score = 150;
        earlier.best = 200;
        board.fakes.storage.deals << earlier;
        earlier.finished = now.addDays(-1);
        earlier.score = 100;
        board.fakes.storage.deals << earlier;
        QVERIFY(board.waitForRecord(2));
        const auto* panel = board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s);
        QCOMPARE(panel->fullText(),
                 u"Your record: 2 deals since 8 December, average 63% of the best"_s);
        QVERIFY2(fakes::descriptionOf(panel).startsWith(
                     u"Your record: 2 deals since 8 December.\nAverage share of the best: 63%.\n"
                     "Best deal: 75% (150 of 200), 8 December.\n"_s),
                 qPrintable(fakes::descriptionOf(panel)));
        // The first deal over takes its place, the record beside it.
        board.type(0, u"map"_s);
        board.click(u"Command3"_s);
        QVERIFY(board.waitForRecord(3));
        QVERIFY(panel->fullText().startsWith(u"Last deal 0 of "_s));
    }
    fakes::ExampleBoard board;
    QTest::qWait(600);
    QCOMPARE(board.control<widgets::ElidedLabel>(u"SB.Panels(2)"_s)->fullText(), QString());
}

QTEST_MAIN(TestRecordView)
#include "tst_recordview.moc"
