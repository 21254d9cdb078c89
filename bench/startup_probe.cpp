// The game's start-up and nothing more: the real window over the real services, prepared by the
// same call as in main(), up to the first dealt board painted; then it reports and exits instead
// of waiting for the player. Keep it in step with src/main.cpp.
#include "buildconfig.h"
#include "game/form1.h"
#include "idle_report.h"
#include "platform/widgets/application.h"
#include "platform/widgets/startupfailure.h"
#include "platform/widgets/systemservices.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

// A probe that timed a start-up without a board, or without its icon, would flatter it. Apart
// from main(), whose calls profile-startup.sh sorts into phases.
bool startedInFull(const game::Form1& form) {
    if (form.quandrilWords()[game::kRows - 1].size() != game::kColumns) {
        std::fputs("startup_probe: no board was dealt\n", stderr);
        return false;
    }
    if (!QFile::exists(QStringLiteral(":/icons/%1.png").arg(buildconfig::kIconSizes[0]))) {
        std::fputs("startup_probe: the icon is not in the resources\n", stderr);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::prepareApplication();

    platform::SystemServices system;
    game::Form1 form(system.services());
    if (const auto failure = form.load()) {
        platform::reportStartupFailure(failure->message);
        return failure->exitStatus;
    }
    if (!startedInFull(form))
        return 1;
    // The dealt board is painted in the event loop, as in the game.
    bench::reportWhenIdle(form);
    return QApplication::exec();
}
