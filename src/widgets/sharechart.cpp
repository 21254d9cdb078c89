// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the recent deals' share of the best as bars.
#include "sharechart.h"

#include "widgets/presentation.h"

#include <QPainter>

#include <algorithm>

namespace widgets {

void paintShares(QPainter& painter, const QRect& area, const QList<int>& shares, int columns,
                 const QPalette& palette) {
    if (area.isEmpty() || columns <= 0)
        return;
    painter.save();
    // The baseline and a faint line at the best, so that a row of low bars still reads as low.
    QColor guide = palette.color(QPalette::ToolTipText);
    guide.setAlpha(96);
    painter.setPen(guide);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.setPen(QPen(guide, 1, Qt::DotLine));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.setPen(Qt::NoPen);

    const int slot = std::max(area.width() / columns, 1);
    const int gap = slot >= 4 ? 1 : 0;
    const int room = area.height() - 1; // above the baseline
    const qsizetype shown = std::min<qsizetype>(shares.size(), columns);
    for (qsizetype i = 0; i < shown; ++i) {
        const int share = std::clamp(shares[shares.size() - shown + i], 0, 100);
        const int left = area.right() + 1 - int(shown - i) * slot;
        if (share == 0) {
            // A deal that scored nothing is a mark on the baseline, not a gap that reads as a
            // deal missing.
            painter.setBrush(palette.color(QPalette::ToolTipText));
            painter.drawRect(left, area.bottom() - 1, slot - gap, 2);
            continue;
        }
        // Any score at all shows, however small its share.
        const int height = std::max(1, (room * share + 50) / 100);
        painter.setBrush(palette.color(share == 100 ? QPalette::Link : QPalette::Highlight));
        painter.drawRect(left, area.bottom() - height, slot - gap, height);
    }
    painter.restore();
}

ShareChart::ShareChart(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("shareChart"));
    Presentation::of(this, Presentation::Role::Decorative);
}

void ShareChart::setShares(const QList<int>& shares, int columns) {
    shares_ = shares;
    if (columns != columns_) {
        columns_ = columns;
        setFixedSize(sizeHint());
    }
    update();
}

namespace {

// Under the bars, for the eye: what they are, and what the other colour marks.
const QString kWhat = QStringLiteral("Each deal's share of its best possible, oldest first");
const QString kBest = QStringLiteral("reached its best possible");

// The side of the square before kBest, in the best deal's colour: as tall as a capital.
int keySide(const QFontMetrics& metrics) {
    return metrics.ascent() - metrics.descent();
}

} // namespace

int ShareChart::slot() const {
    // A bar about a letter wide, so that the chart grows with the text beside it.
    return std::max(4, fontMetrics().averageCharWidth() * 3 / 2);
}

QRect ShareChart::barsArea() const {
    return {contentsRect().topLeft(), QSize(columns_ * slot(), fontMetrics().height() * 3)};
}

QSize ShareChart::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const int caption =
        std::max(metrics.horizontalAdvance(kWhat),
                 keySide(metrics) + metrics.averageCharWidth() + metrics.horizontalAdvance(kBest));
    // The caption's two lines under the bars, a descent apart from them, its last descenders in.
    return {std::max(columns_ * slot(), caption),
            barsArea().height() + 2 * metrics.lineSpacing() + 2 * metrics.descent()};
}

void ShareChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect bars = barsArea();
    paintShares(painter, bars, shares_, columns_, palette());
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::ToolTipText));
    int baseline = bars.bottom() + metrics.descent() + metrics.lineSpacing();
    painter.drawText(bars.left(), baseline, kWhat);
    baseline += metrics.lineSpacing();
    const int key = keySide(metrics);
    painter.fillRect(QRect(bars.left(), baseline - key, key, key), palette().color(QPalette::Link));
    painter.drawText(bars.left() + key + metrics.averageCharWidth(), baseline, kBest);
}

} // namespace widgets
