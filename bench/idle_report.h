// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a start-up run: once the window is painted and the process has nothing left to do,
// print the CPU time and peak memory so far and leave at once. A player never waits for the
// teardown, so neither does the figure. With QUANDRIL_BENCH_GRAB set, the window's pixels are
// saved there as a picture first, for comparing one program's window with another's.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

namespace bench {

// One line for run.sh: CPU in milliseconds (user and system, every thread), peak resident KiB.
[[noreturn]] inline void reportUsageAndExit(QWidget& window, int idleRounds) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // After the figures are taken: grabbing paints the window once more.
    if (const QString grab = qEnvironmentVariable("QUANDRIL_BENCH_GRAB"); !grab.isEmpty()) {
        if (!window.grab().save(grab, "PNG")) {
            std::fputs("cannot save the window's picture\n", stderr);
            ::_exit(1);
        }
    }
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    std::printf("cpu_ms=%.3f peak_kib=%ld idle_rounds=%d\n",
                ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss, idleRounds);
    std::fflush(stdout);
    ::_exit(0);
}

// Idle is a round of a zero-interval timer, which runs only when nothing else is waiting. Not
// QTimer::singleShot(0): that becomes a posted call, which runs before the low-priority posted
// event that repaints the window, so it would report before the last paint. And not the first
// round either, as the order of timers and posted events is not promised: it waits for a round
// after the window has painted (after the call) in which nothing more was painted.
class IdleReport final : public QObject {
public:
    explicit IdleReport(QWidget& window)
        : QObject(&window)
        , window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] { idleRound(); });
        timer_.start(0);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_)
            paintedThisRound_ = true;
        return false;
    }

private:
    void idleRound() {
        ++rounds_;
        if (paintedThisRound_) {
            paintedThisRound_ = false;
            painted_ = true;
        } else if (painted_) {
            reportUsageAndExit(window_, rounds_);
        } else if (rounds_ >= kMaxRoundsUnpainted) {
            // A figure without the paint would flatter the program.
            std::fputs("the window was never painted\n", stderr);
            ::_exit(1);
        }
    }

    static constexpr int kMaxRoundsUnpainted = 10000;

    QWidget& window_;
    QTimer timer_;
    int rounds_ = 0;
    bool paintedThisRound_ = false;
    bool painted_ = false;
};

// Call with everything set up, just before QApplication::exec().
inline void reportWhenIdle(QWidget& window) {
    new IdleReport(window); // owned by the window
}

} // namespace bench
