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
} // namespace

Shape::Shape(QWidget* window)
    : QObject(window)
    , window_(window) {}

void Shape::setGeometry(const QRect& geometry) {
    repaint();
    geometry_ = geometry;
    repaint();
}

void Shape::setFillColor(const QColor& color) {
    if (color == fill_)
        return;
    fill_ = color;
    repaint();
}

void Shape::setBorderColor(const QColor& color) {
    if (color == border_)
        return;
    border_ = color;
    repaint();
}

void Shape::repaint() {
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
    const QString key = QStringLiteral("quandril-tile-%1x%2@%3-%4-%5-%6")
                            .arg(geometry_.width())
                            .arg(geometry_.height())
                            .arg(ratio)
                            .arg(fill_.rgba())
                            .arg(border_.rgba())
                            .arg(background.rgba());
    QPixmap tile;
    if (!QPixmapCache::find(key, &tile)) {
        tile = QPixmap(geometry_.size() * ratio);
        tile.setDevicePixelRatio(ratio);
        tile.fill(background);
        QPainter drawing(&tile);
        drawTile(drawing, QRect(QPoint(), geometry_.size()), fill_, border_);
        drawing.end();
        QPixmapCache::insert(key, tile);
    }
    painter.drawPixmap(geometry_.topLeft(), tile);
}

} // namespace game
