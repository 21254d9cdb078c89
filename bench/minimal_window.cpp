// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program does to show a window with a line of text: the yardstick for
// the game's start-up.
#include "idle_report.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Hello"), &window);
    label->move(10, 10);
    window.show();
    bench::reportWhenIdle(window);
    return QApplication::exec();
}
