// Announcements as notifications shown anew, held back until their window is active.
#include "announcer.h"

#include "widgets/accessibility.h"

#include <QEvent>
#include <QTimer>

namespace widgets {

Announcer::Announcer(QWidget* window)
    : QWidget(window) {
    setObjectName(QStringLiteral("announcer"));
    markNotification(this);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
    window->installEventFilter(this);
}

void Announcer::announce(const QString& text) {
    pending_ = pending_.isEmpty() ? text : pending_ + u' ' + text;
    sayWhenActive();
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::WindowActivate && !pending_.isEmpty())
        sayWhenActive();
    return QWidget::eventFilter(watched, event);
}

void Announcer::sayWhenActive() {
    if (!window()->isActiveWindow())
        return;
    // From the event loop, after the focus moves and activation events of this turn.
    QTimer::singleShot(0, this, &Announcer::say);
}

void Announcer::say() {
    if (pending_.isEmpty() || !window()->isActiveWindow())
        return;
    setAccessibleName(pending_);
    pending_.clear();
    hide();
    show();
}

} // namespace widgets
