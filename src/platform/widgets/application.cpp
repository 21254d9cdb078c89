// SPDX-License-Identifier: GPL-3.0-or-later
// Setting up the application the way every start of the game does.
#include "application.h"

#include "buildconfig.h"
#include "platform/widgets/startupfailure.h"
#include "widgets/palette.h"
#include "widgets/resourceicon.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool ending = false;
// Written by the signal handler, read in the event loop: a handler may do little else.
int wakeUp[2] = {-1, -1};

void noteSignal(int /*signal*/) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
}

} // namespace

void prepareApplication() {
    endDisplayWatch();
    QGuiApplication::setDesktopFileName(QLatin1StringView(buildconfig::kApplicationId));
    QList<int> sizes(std::begin(buildconfig::kIconSizes), std::end(buildconfig::kIconSizes));
    QApplication::setWindowIcon(
        QIcon(new widgets::ResourceIconEngine(QStringLiteral(":/icons/%1.png"), std::move(sizes))));
    widgets::useFixedPalette();
}

bool sessionEnding() {
    return ending;
}

void closeOnTermination(QWidget* window) {
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window = QPointer(window)] {
        char bytes[16];
        while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        ending = true;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        // Once the handler the dialog was opened from has gone on.
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace platform
