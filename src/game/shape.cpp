// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a tile background.
#include "shape.h"

#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

#include <cmath>

namespace game {

namespace {
// Half a pixel in, so the one-pixel border lands on whole pixels at every scale.
void drawTile(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3.0, 3.0);
}
// The tile picture drawn last, and what for. The picture itself lives in QPixmapCache, which may
// drop it: then it is drawn again. Tiles are painted from the GUI thread only.
struct TilePicture {
    QSize size;
    qreal ratio = 0;
    QRgb fill = 0;
    QRgb border = 0;
    QRgb background = 0;
    QPixmapCache::Key key;
};

TilePicture& lastTile() {
    static TilePicture last;
    return last;
}

} // namespace

Shape::Shape(QWidget* window)
    : QObject(window)
    , window_(window) {}

void Shape::setGeometry(const QRect& geometry) {
    update();
    geometry_ = geometry;
    update();
}

void Shape::setFillColor(const QColor& color) {
    if (color == fill_)
        return;
    fill_ = color;
    update();
}

void Shape::setBorderColor(const QColor& color) {
    if (color == border_)
        return;
    border_ = color;
    update();
}

void Shape::update() {
    if (!geometry_.isEmpty())
        window_->update(geometry_);
}

void Shape::paint(QPainter& painter) const {
    // All 35 tiles look alike and each is painted again whenever a letter above it changes: draw
    // the rounded rectangle once, over the window's own background, and copy it. Only at whole
    // scale factors, where the copy lands on whole pixels: the copy is then, pixel for pixel,
    // what drawing the tile in place gives.
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (ratio != std::floor(ratio)) {
        painter.save();
        painter.translate(geometry_.topLeft());
        drawTile(painter, QRect(QPoint(), geometry_.size()), fill_, border_);
        painter.restore();
        return;
    }
    const QColor background = window_->palette().color(QPalette::Window);
    // Compared as values rather than looked up by a text key, which would cost more to write
    // for every tile at every paint than the copy itself.
    TilePicture& last = lastTile();
    QPixmap tile;
    if (last.size != geometry_.size() || last.ratio != ratio || last.fill != fill_.rgba() ||
        last.border != border_.rgba() || last.background != background.rgba() ||
        !QPixmapCache::find(last.key, &tile)) {
        tile = QPixmap(geometry_.size() * ratio);
        tile.setDevicePixelRatio(ratio);
        tile.fill(background);
        QPainter drawing(&tile);
        drawTile(drawing, QRect(QPoint(), geometry_.size()), fill_, border_);
        drawing.end();
        last = {geometry_.size(),          ratio, fill_.rgba(), border_.rgba(), background.rgba(),
                QPixmapCache::insert(tile)};
    }
    painter.drawPixmap(geometry_.topLeft(), tile);
}

} // namespace game
