// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game as a player does.
#include "rungame.h"

#include "game/assembly.h"
#include "game/form1.h"
#include "platform/widgets/application.h"
#include "platform/widgets/startupfailure.h"
#include "platform/widgets/systemservices.h"

#include <QApplication>

namespace game {

// Sets up the application, loads the window over the system services, then enters the event loop
// unless loading or started fails.
int runGame(int& argc, char** argv, const std::function<bool(Form1&)>& started) {
    // Comes before QApplication, whose constructor aborts the process when no display can be
    // opened.
    platform::watchForMissingDisplay();
    QApplication app(argc, argv);
    platform::prepareApplication();

    // Declared before the window, so it is destroyed after it.
    platform::SystemServices system;
    Form1 form(system.services());
    assemble(form, system.services());
    platform::closeOnTermination(&form);
    if (const auto failure = form.load()) {
        platform::reportStartupFailure(failure->message);
        return failure->exitStatus;
    }
    if (started && !started(form))
        return 1;
    return QApplication::exec();
}

} // namespace game
