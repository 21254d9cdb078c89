// The game's start-up and nothing more: the real window over the real services, exactly as main()
// builds them, up to the first dealt board; then it exits instead of waiting for the player.
#include "game/form1.h"
#include "platform/widgets/startupfailure.h"
#include "platform/widgets/systemservices.h"
#include "platform/widgets/units.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quandril.quandril"));

    platform::installFontSubstitutes();

    platform::SystemServices system;
    game::Form1 form(system.services());
    if (const auto failure = form.load()) {
        platform::reportStartupFailure(failure->message);
        return failure->exitStatus;
    }
    // A probe that timed a start-up without a board would flatter it.
    if (form.quandrilWords()[game::kRows - 1].size() != game::kColumns) {
        std::fputs("startup_probe: no board was dealt\n", stderr);
        return 1;
    }
    return 0;
}
