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

QSize ShareChart::sizeHint() const {
    // Bars of a few pixels each, and about as tall as three lines of the tooltip's text.
    return {columns_ * 8, fontMetrics().height() * 3};
}

void ShareChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintShares(painter, contentsRect(), shares_, columns_, palette());
}

} // namespace widgets
