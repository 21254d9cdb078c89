// SPDX-License-Identifier: GPL-3.0-or-later
// Plain-text labels and screen centring over Qt Widgets.
#include "controls.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStringBuilder>
#include <QTextDocument>

namespace widgets {

QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

QString keptText(const QString& text) {
    // Far more than any label of the game can show.
    constexpr qsizetype kLongestKept = 300;
    if (text.size() <= kLongestKept)
        return text;
    // Never half of a character that takes two UTF-16 units.
    const qsizetype cut =
        text.at(kLongestKept - 1).isHighSurrogate() ? kLongestKept - 1 : kLongestKept;
    return text.first(cut) + QChar(0x2026);
}

void setFittingText(QLabel* label, const QString& text) {
    const QString kept = keptText(text);
    const QString shown =
        label->fontMetrics().elidedText(kept, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    label->setAccessibleName(shown == text ? QString() : kept);
}

QString controlName(const char* array, int index) {
    // Built in one go: the window names a hundred controls as it starts.
    return QLatin1StringView(array) % u'(' % QString::number(index) % u')';
}

QString homeRelative(const QString& path) {
    const QString home = QDir::homePath();
    if (home.size() > 1 && (path == home || path.startsWith(home + u'/')))
        return u'~' + path.mid(home.size());
    return path;
}

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window->move(area.left() + (area.width() - window->width()) / 2,
                     area.top() + (area.height() - window->height()) / 2);
    }
}

} // namespace widgets
