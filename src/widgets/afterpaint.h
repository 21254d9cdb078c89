// SPDX-License-Identifier: GPL-3.0-or-later
// Doing something once a window has first been painted and its start-up has settled, so that
// it costs the start-up nothing.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace widgets {

class AfterFirstPaint final : public QObject {
    Q_OBJECT
public:
    // Runs then, delayMs after window's first paint, once; a child of window.
    AfterFirstPaint(QWidget* window, int delayMs, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int delayMs_;
    std::function<void()> then_;
};

} // namespace widgets
