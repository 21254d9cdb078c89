// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a player finds it on a machine whose files do their worst (another program holding
// the record, a record of a million deals, a huge definitions or settings file): started as
// main() starts it, then made to check and deal again a few times. It prints how long the
// window took to open and, of every click, the longest wait from the click to the window's
// repaint.
#include "game/form1.h"
#include "game/rungame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

QElapsedTimer sinceStart;

// Notes the first paint of the window after each click.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget& window)
        : window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    void clicked() { painted_ = false; }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_)
            painted_ = true;
        return false;
    }

private:
    QWidget& window_;
    bool painted_ = false;
};

// Milliseconds from the click to the window's next repaint. The window is asked to repaint as the
// click is done, since a click that changes nothing on show would bring none.
double timedClick(PaintWatch& watch, QWidget& window, QPushButton* button) {
    QElapsedTimer clock;
    clock.start();
    watch.clicked();
    button->click();
    window.update();
    while (!watch.painted()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (clock.elapsed() > 60000) {
            std::fputs("responsiveness_probe: no repaint a minute after a click\n", stderr);
            ::_exit(1);
        }
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    sinceStart.start();
    return game::runGame(argc, argv, [](game::Form1& form) {
        QTimer::singleShot(0, &form, [&form] {
            const double opened = double(sinceStart.nsecsElapsed()) / 1e6;
            auto* check = form.findChild<QPushButton*>(QStringLiteral("Command1"));
            auto* newGame = form.findChild<QPushButton*>(QStringLiteral("Command3"));
            PaintWatch watch(form);
            double longest = 0;
            // A check sets the definitions reading; New Game records the deal and shows the
            // record.
            for (int round = 0; round < 4; ++round) {
                const double a = timedClick(watch, form, check);
                const double b = timedClick(watch, form, newGame);
                longest = std::max({longest, a, b});
            }
            std::printf("opened_ms=%.1f longest_click_ms=%.1f\n", opened, longest);
            std::fflush(stdout);
            // What is left to write is the record keeper's to finish, as when the window closes.
            form.close();
        });
        return true;
    });
}
