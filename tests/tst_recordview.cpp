// How the record is shown: the chart of the recent deals' share of the best, and the tooltip
// that shows it under its text.
#include "halloffame/record.h"
#include "platform/widgets/charttooltip.h"
#include "platform/widgets/sharechart.h"

#include <QFrame>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

const QColor kBar(200, 0, 0);
const QColor kBest(0, 150, 0);
const QColor kBackground(Qt::white);

constexpr int kSlot = 8;
constexpr int kHeight = 41; // 40 pixels of bar above the baseline

QImage chartOf(const QList<int>& shares) {
    QImage image(halloffame::kChartDeals * kSlot, kHeight, QImage::Format_RGB32);
    image.fill(kBackground);
    QPalette palette;
    palette.setColor(QPalette::Highlight, kBar);
    palette.setColor(QPalette::Link, kBest);
    QPainter painter(&image);
    platform::paintShares(painter, image.rect(), shares, halloffame::kChartDeals, palette);
    return image;
}

// The height of slot's bar, from the newest at 0 leftwards, and its colour.
std::pair<int, QColor> bar(const QImage& image, int fromRight) {
    const int x = image.width() - (fromRight + 1) * kSlot + kSlot / 2;
    int height = 0;
    QColor colour;
    for (int y = 0; y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel == kBar || pixel == kBest) {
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
    void chartShowsTheLastDeals();
    void toolTipShowsTextAndChart();
    void toolTipWithoutAChartIsTheWidgets();
};

void TestRecordView::chartBarsFollowTheShares() {
    const QImage image = chartOf({100, 0, 1, 50, 99});
    QCOMPARE(bar(image, 0), std::pair(40, kBar)); // 99 % rounds to the top, but is not the best
    QCOMPARE(bar(image, 1).first, 20);
    QCOMPARE(bar(image, 2).first, 1); // the least share still shows
    QCOMPARE(bar(image, 3).first, 0);
    QCOMPARE(bar(image, 4), std::pair(40, kBest));
    QCOMPARE(bar(image, 5).first, 0); // no deal there yet
}

void TestRecordView::chartShowsTheLastDeals() {
    QList<int> shares;
    for (int i = 0; i < halloffame::kChartDeals + 5; ++i)
        shares << (i < 5 ? 100 : 50);
    const QImage image = chartOf(shares);
    for (int slot = 0; slot < halloffame::kChartDeals; ++slot)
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

void TestRecordView::toolTipShowsTextAndChart() {
    QWidget window;
    auto* panel = new QLabel(u"Last deal"_s, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    platform::ChartToolTip tip(panel);
    // Text that looks like markup is shown as it stands.
    const QString text = u"Your record: 2 deals.\n<b>Share</b>: 50%, 100%."_s;
    tip.setContent(text, {50, 100});
    QVERIFY(askForToolTip(panel));
    QFrame* shown = tip.shown();
    QVERIFY(shown);
    const auto* label = shown->findChild<QLabel*>();
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    const auto* chart = shown->findChild<platform::ShareChart*>();
    QCOMPARE(chart->shares(), (QList<int>{50, 100}));
    QVERIFY(chart->isVisible() && chart->height() > 0);
    QVERIFY(shown->geometry().contains(label->mapToGlobal(QPoint())));

    // Moving on hides it, as a key does.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel, &leave);
    QVERIFY(!tip.shown());
    QVERIFY(askForToolTip(panel));
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(!tip.shown());
}

void TestRecordView::toolTipWithoutAChartIsTheWidgets() {
    QWidget window;
    auto* panel = new QLabel(u"Last deal"_s, &window);
    panel->setToolTip(u"Row 1: HICCUPS."_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    platform::ChartToolTip tip(panel);
    tip.setContent(u"Your record: no deals yet."_s, {});
    askForToolTip(panel);
    QVERIFY(!tip.shown());
    QTRY_COMPARE(QToolTip::text(), u"Row 1: HICCUPS."_s);
    QToolTip::hideText();
}

QTEST_MAIN(TestRecordView)
#include "tst_recordview.moc"
