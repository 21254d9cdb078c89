// SPDX-License-Identifier: GPL-3.0-or-later
// A filled rectangle with a border: the background of one letter tile. Windowless, as shapes
// are: it keeps its place and colours, and the window it lies on paints it under its controls.
#pragma once

#include <QColor>
#include <QObject>
#include <QRect>

class QPainter;
class QWidget;

namespace game {

class Shape final : public QObject {
    Q_OBJECT
public:
    // Lies on window, which must paint it: see paint().
    explicit Shape(QWidget* window);

    QRect geometry() const { return geometry_; }
    void setGeometry(const QRect& geometry);
    void setFillColor(const QColor& color);
    void setBorderColor(const QColor& color);

    // Paints the shape with painter, which paints on its window.
    void paint(QPainter& painter) const;

private:
    // Asks the window to paint the shape's area, later, as QWidget::update() does.
    void update();

    QWidget* window_;
    QRect geometry_;
    QColor fill_{Qt::white};
    QColor border_{Qt::black};
};

} // namespace game
