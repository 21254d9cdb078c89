// SPDX-License-Identifier: GPL-3.0-or-later
// The game's tooltips: where they go, how wide they are, what they show and at what size, and when
// they go away.
#include "gamefixture.h"
#include "widgets/boardscaler.h"
#include "widgets/presentation.h"
#include "widgets/sharechart.h"
#include "widgets/tooltip.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// What hovering over the widget does, at its centre.
bool askForToolTip(QWidget* widget) {
    const QPoint centre = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    return QApplication::sendEvent(widget, &event) && event.isAccepted();
}

QRect room() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestToolTip : public QObject {
    Q_OBJECT
private slots:
    void placedOffTheWindow_data();
    void placedOffTheWindow();
    void measure_data();
    void measure();
    void plainTextAndChart();
    void goesWhenThePlayerMovesOn();
    void followsTheBoardsZoom();
    void wrapsLongTextsWithinTheScreen();
};

void TestToolTip::placedOffTheWindow_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("place");
    // A tip of 200 x 100 on a screen of 1024 x 768.
    // A window in the middle: the tip goes beside it, level with the pointer.
    QTest::newRow("room on the right")
        << QRect(300, 200, 424, 393) << QPoint(600, 300) << QPoint(728, 250);
    // No room on the right: on the left.
    QTest::newRow("room on the left only")
        << QRect(700, 100, 324, 500) << QPoint(900, 300) << QPoint(496, 250);
    // Room only below.
    QTest::newRow("room below only")
        << QRect(0, 0, 1024, 500) << QPoint(500, 450) << QPoint(400, 504);
    // A window filling the screen: covering is unavoidable, by the pointer as Qt places it.
    QTest::newRow("maximised") << QRect(0, 0, 1024, 768) << QPoint(100, 100) << QPoint(102, 116);
}

void TestToolTip::placedOffTheWindow() {
    QFETCH(QRect, window);
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, place);
    QCOMPARE(widgets::toolTipPlace(QSize(200, 100), pointer, window, QRect(0, 0, 1024, 768)),
             place);
}

void TestToolTip::measure_data() {
    QTest::addColumn<int>("averageCharWidth");
    QTest::addColumn<int>("roomWidth");
    QTest::addColumn<int>("measure");
    QTest::newRow("sixty characters") << 6 << 1024 << 360;
    QTest::newRow("at twice the size") << 12 << 1920 << 720;
    QTest::newRow("never past six tenths of the screen") << 12 << 1024 << 614;
}

void TestToolTip::measure() {
    QFETCH(int, averageCharWidth);
    QFETCH(int, roomWidth);
    QFETCH(int, measure);
    QCOMPARE(widgets::toolTipMeasure(averageCharWidth, roomWidth), measure);
}

void TestToolTip::plainTextAndChart() {
    QWidget window;
    auto* panel = new QLabel(u"Last deal"_s, &window);
    auto* other = new QLabel(u"Score"_s, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Text that looks like markup is shown as it stands, the chart under it.
    const QString text = u"Your record: 2 deals.\n<b>Share</b>: 50%, 100%."_s;
    widgets::Presentation::of(panel).setToolTip(text);
    widgets::Presentation::of(panel).setChart({50, 100}, 20);
    QVERIFY(askForToolTip(panel));
    const QFrame* shown = widgets::shownToolTip();
    QVERIFY(shown);
    QCOMPARE(widgets::shownToolTipText(), text);
    const auto* label = shown->findChild<QLabel*>();
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), text);
    const auto* chart = shown->findChild<widgets::ShareChart*>();
    QCOMPARE(chart->shares(), (QList<int>{50, 100}));
    QVERIFY(chart->isVisible() && chart->height() > 0);

    // Without a chart, the text alone; a note worked out as it is shown.
    int asked = 0;
    widgets::Presentation::of(other).setToolTip([&asked] { return u"asked %1"_s.arg(++asked); });
    QVERIFY(askForToolTip(other));
    QCOMPARE(widgets::shownToolTipText(), u"asked 1"_s);
    QVERIFY(!widgets::shownToolTip()->findChild<widgets::ShareChart*>()->isVisible());
    // Nothing to say, no tooltip.
    widgets::Presentation::of(other).setToolTip([] { return QString(); });
    askForToolTip(other);
    QVERIFY(!widgets::shownToolTip());
}

void TestToolTip::goesWhenThePlayerMovesOn() {
    QWidget window;
    auto* panel = new QLabel(u"Last deal"_s, &window);
    widgets::Presentation::of(panel).setToolTip(u"Row 1: HICCUPS."_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(askForToolTip(panel));
    QVERIFY(widgets::shownToolTip());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel, &leave);
    QVERIFY(!widgets::shownToolTip());
    QVERIFY(askForToolTip(panel));
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(!widgets::shownToolTip());
}

// At one and a half times the board's size, the row score's tooltip is one and a half times the
// size of the plain one.
void TestToolTip::followsTheBoardsZoom() {
    fakes::ExampleBoard board({u"DW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    board.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.form.get()));
    board.type(0, u"example"_s);
    board.click(u"Command1"_s);
    auto* score = board.control<QLabel>(u"lblScore(0)"_s);
    QVERIFY(askForToolTip(score));
    const QFont plain = widgets::shownToolTip()->font();
    QCOMPARE(QFontInfo(plain).pointSizeF(), QFontInfo(QToolTip::font()).pointSizeF());
    widgets::hideToolTip();

    const QSize laidOut = board.form->size();
    if (room().width() < 1.5 * laidOut.width() || room().height() < 1.5 * laidOut.height())
        QSKIP("the screen is too small for the board at one and a half times its size");
    board.form->resize(laidOut * 1.5);
    QTRY_VERIFY(qAbs(board.form->findChild<widgets::BoardScaler*>()->factor() - 1.5) < 0.01);
    QVERIFY(askForToolTip(score));
    QVERIFY(qAbs(widgets::shownToolTip()->font().pointSizeF() - 1.5 * plain.pointSizeF()) < 0.1);
    widgets::hideToolTip();
}

// A long text wraps at the measure, a word longer than the measure breaks, and the tooltip is
// never wider than six tenths of the screen.
void TestToolTip::wrapsLongTextsWithinTheScreen() {
    QWidget window;
    auto* panel = new QLabel(u"Last deal"_s, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString sentence = u"A give-up now offers 193, from the last check: rows 2 and 4 have "
                             u"changed since, and this sentence runs on for a good while longer "
                             u"than any player would like to read on one line."_s;
    for (const QString& text : {sentence, QString(3000, u'W')}) {
        widgets::Presentation::of(panel).setToolTip(text);
        QVERIFY(askForToolTip(panel));
        const QFrame* shown = widgets::shownToolTip();
        QVERIFY(shown);
        QVERIFY2(shown->width() <= room().width() * 6 / 10,
                 qPrintable(u"%1 px on a screen of %2"_s.arg(shown->width()).arg(room().width())));
        const auto* label = shown->findChild<QLabel*>();
        QVERIFY(label->height() > 2 * label->fontMetrics().height()); // wrapped
        QVERIFY(label->width() <= 60 * label->fontMetrics().averageCharWidth());
        widgets::hideToolTip();
    }
}

QTEST_MAIN(TestToolTip)
#include "tst_tooltip.moc"
