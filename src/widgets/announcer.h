// Telling a screen-reader user what changed elsewhere in the window, such as a check's outcome.
#pragma once

#include <QWidget>

namespace widgets {

// Orca does not speak a label whose text changes, but it does speak a notification as it is
// shown: each announcement is a notification shown anew, named by its text. It has no size and
// takes no focus, so the eye and the keyboard never meet it.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);

    // Said after what the window is telling already (a moved focus, say), and once the window is
    // active: when a modal window has just closed over it, once the focus is back. Announcements
    // made in the meantime are said together.
    void announce(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sayWhenActive();
    void say();

    QString pending_;
};

} // namespace widgets
