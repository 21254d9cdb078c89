// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for a window's first paint.
#include "afterpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace widgets {

// Filters the window's events until its first paint, then starts one timer that runs the callback.
AfterFirstPaint::AfterFirstPaint(QWidget* window, int delayMs, std::function<void()> then)
    : QObject(window)
    , delayMs_(delayMs)
    , then_(std::move(then)) {
    window->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Paint) {
        // Removed at the first paint, so that later ones start no second timer.
        watched->removeEventFilter(this);
        QTimer::singleShot(delayMs_, this, [this] { then_(); });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace widgets
