// Quandril: make one word from each of five rows of seven shuffled letters.
#include "game/form1.h"
#include "platform/widgets/application.h"
#include "platform/widgets/startupfailure.h"
#include "platform/widgets/systemservices.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::watchForMissingDisplay();
    QApplication app(argc, argv);
    platform::prepareApplication();

    platform::SystemServices system;
    game::Form1 form(system.services());
    if (const auto failure = form.load()) {
        platform::reportStartupFailure(failure->message);
        return failure->exitStatus;
    }
    return QApplication::exec();
}
