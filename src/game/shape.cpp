// Painting a tile background.
#include "shape.h"

#include <QPainter>

namespace game {

Shape::Shape(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Shape::setFillColor(const QColor& color) {
    fill_ = color;
    update();
}

void Shape::setBorderColor(const QColor& color) {
    border_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the one-pixel border lands on whole pixels at every scale.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border_, 1.0));
    painter.setBrush(fill_);
    painter.drawRoundedRect(box, 3.0, 3.0);
}

} // namespace game
