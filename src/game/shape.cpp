// Painting a tile background.
#include "shape.h"

#include <QPainter>
#include <QPixmapCache>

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

Shape::Shape(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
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

void Shape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // All 35 tiles look alike and each is painted again whenever a letter above it changes: draw
    // the rounded rectangle once, over the window's own background, and copy it. Only at whole
    // scale factors, where the copy lands on whole pixels: the copy is then, pixel for pixel,
    // what drawing the tile in place gives.
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio)) {
        drawTile(painter, rect(), fill_, border_);
        return;
    }
    const QColor background = palette().color(QPalette::Window);
    const QString key = QStringLiteral("quandril-tile-%1x%2@%3-%4-%5-%6")
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(fill_.rgba())
                            .arg(border_.rgba())
                            .arg(background.rgba());
    QPixmap tile;
    if (!QPixmapCache::find(key, &tile)) {
        tile = QPixmap(size() * ratio);
        tile.setDevicePixelRatio(ratio);
        tile.fill(background);
        QPainter drawing(&tile);
        drawTile(drawing, rect(), fill_, border_);
        drawing.end();
        QPixmapCache::insert(key, tile);
    }
    painter.drawPixmap(0, 0, tile);
}

} // namespace game
