// A filled rectangle with a border: the background of one letter tile.
#pragma once

#include <QColor>
#include <QWidget>

namespace game {

class Shape final : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);

    QColor fillColor() const { return fill_; }
    QColor borderColor() const { return border_; }
    void setFillColor(const QColor& color);
    void setBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_{Qt::white};
    QColor border_{Qt::black};
};

} // namespace game
