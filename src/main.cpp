// Quandril: make one word from each of five rows of seven shuffled letters.
#include "game/form1.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/filesystem.h"
#include "platform/random.h"
#include "platform/startupfailure.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quandril.quandril"));

    platform::QtRandom random;
    platform::SystemClock clock;
    platform::QtFileSystem files;
    platform::ProcessEnvironment environment;
    game::Form1 form(platform::Services{random, clock, files, environment});
    if (const auto failure = form.load()) {
        platform::reportStartupFailure(failure->message);
        return failure->exitStatus;
    }
    return QApplication::exec();
}
