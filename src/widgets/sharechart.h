// SPDX-License-Identifier: GPL-3.0-or-later
// A bar chart of the recent deals' share of the best, for the record's tooltip, with a caption
// saying what its bars are; it grows with the font it is drawn in. It is drawn for the eye alone:
// the text beside it gives every figure to a screen reader.
#pragma once

#include <QList>
#include <QWidget>

class QPainter;

namespace widgets {

// shares, from 0 to 100 and oldest first, as bars across area, a column for each of columns deals
// and the newest at the right; a deal that reached the best is drawn full height in the
// palette's link colour, the others in its highlight.
void paintShares(QPainter& painter, const QRect& area, const QList<int>& shares, int columns,
                 const QPalette& palette);

class ShareChart final : public QWidget {
    Q_OBJECT
public:
    explicit ShareChart(QWidget* parent = nullptr);

    // Drawn in columns slots, the newest at the right, however few shares there are yet.
    void setShares(const QList<int>& shares, int columns);
    const QList<int>& shares() const { return shares_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int slot() const;
    QRect barsArea() const;

    QList<int> shares_;
    int columns_ = 0;
};

} // namespace widgets
