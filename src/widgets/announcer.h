// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a screen-reader user what changed elsewhere in the window, such as a check's outcome.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace widgets {

// Orca does not speak a label whose text changes, but it does speak a notification as it is
// shown: each announcement is a notification shown anew, its text a label inside it, emptied a
// few seconds later. It has no size and takes no focus, so the eye and the keyboard never meet
// it.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    // When what is announced is said.
    enum class When {
        // Once its window is active, as below.
        WindowActive,
        // At once, whatever window is active: for what a window over host tells.
        AtOnce,
    };

    // Made in host, a window or its status bar. In a status bar Orca reads the notification's
    // text whether or not it is showing, and says no "notification" before it, so the label
    // stays hidden and is never read as part of the window; elsewhere it must be showing.
    explicit Announcer(QWidget* host, When when = When::WindowActive);

    // Said at once when the window is active, before whatever the window tells next (a moved
    // focus, say), so that it is heard first; as the window first appears, ahead of its title,
    // when made before. Otherwise it waits for the window to be active again, as when a modal
    // window has just closed over it; announcements made in the meantime are said together.
    void announce(const QString& text);
    // What was said last.
    QString said() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void say();

    static constexpr int kHeardMs = 5000;

    QLabel* text_ = nullptr;
    QTimer forget_;
    QString said_;
    QString pending_;
    When when_;
    bool opened_ = false; // the window has been shown
};

} // namespace widgets
