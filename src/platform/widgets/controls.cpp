// Plain-text labels and screen centring over Qt Widgets.
#include "controls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace platform {

// Makes labels owned by their parent, builds indexed control names and centres windows on the
// primary screen.
QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

// "Label" and 3 give "Label(3)".
QString controlName(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(array)).arg(index);
}

// Give window its final size first, since the offsets come from it. Without a screen it stays put.
void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window->move(area.left() + (area.width() - window->width()) / 2,
                     area.top() + (area.height() - window->height()) / 2);
    }
}

} // namespace platform
