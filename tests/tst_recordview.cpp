// How the record is shown: the chart of the recent deals' share of the best.
#include "halloffame/record.h"
#include "platform/widgets/sharechart.h"

#include <QImage>
#include <QPainter>
#include <QTest>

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

QTEST_MAIN(TestRecordView)
#include "tst_recordview.moc"
