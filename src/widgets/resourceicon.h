// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon, as pictures in the resources read only when the platform asks for a size.
#pragma once

#include <QHash>
#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QString>

namespace widgets {

// pattern names the picture of each size, ":/icons/%1.png". Reports every size at once and reads
// none of them until asked: a headless start never asks, and X11 asks once for each size.
class ResourceIconEngine final : public QIconEngine {
public:
    ResourceIconEngine(QString pattern, QList<int> sizes);

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The smallest size that covers side, or the largest there is.
    int sizeFor(int side) const;
    const QPixmap& picture(int size);

    QString pattern_;
    QList<int> sizes_; // ascending
    QHash<int, QPixmap> read_;
};

} // namespace widgets
