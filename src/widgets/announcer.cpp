// SPDX-License-Identifier: GPL-3.0-or-later
// Announcements as notifications shown anew, held back until their window is active.
#include "announcer.h"

#include "widgets/presentation.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace widgets {

Announcer::Announcer(QWidget* host, When when)
    : QWidget(host)
    , when_(when) {
    setObjectName(QStringLiteral("announcer"));
    Presentation::of(this, Presentation::Role::Notification);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setGeometry(0, 0, 0, 0);
    if (qobject_cast<QStatusBar*>(host))
        text_->hide();
    hide();
    window()->installEventFilter(this);
    // Long after a screen reader has read it as it was shown; kept, a reading of the status bar
    // would say it again after the panels that already say the same.
    forget_.setSingleShot(true);
    forget_.setInterval(kHeardMs);
    connect(&forget_, &QTimer::timeout, text_, [this] { text_->clear(); });
}

void Announcer::announce(const QString& text) {
    pending_ = pending_.isEmpty() ? text : pending_ + u' ' + text;
    if (when_ == When::AtOnce || window()->isActiveWindow())
        say();
}

QString Announcer::said() const {
    return said_;
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Show && !opened_) {
        // A window that opens with something to say says it as it appears, ahead of its title.
        opened_ = true;
        say();
    } else if (event->type() == QEvent::WindowActivate && !pending_.isEmpty()) {
        // After the activation's own focus events, which Orca reads first.
        QTimer::singleShot(0, this, [this] {
            if (window()->isActiveWindow())
                say();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void Announcer::say() {
    if (pending_.isEmpty())
        return;
    said_ = pending_;
    text_->setText(pending_);
    pending_.clear();
    hide();
    show();
    forget_.start();
}

} // namespace widgets
