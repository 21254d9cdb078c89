// The real services of a running game, for main() and anything that starts the game as it does.
#pragma once

#include "platform/qt/processenvironment.h"
#include "platform/qt/qtfilesystem.h"
#include "platform/qt/qtrandom.h"
#include "platform/qt/qtsettingsstore.h"
#include "platform/qt/systemclock.h"
#include "platform/widgets/qthalloffamewindow.h"
#include "platform/widgets/qtinputbox.h"
#include "platform/widgets/services.h"

namespace platform {

struct SystemServices {
    QtRandom random;
    SystemClock clock;
    QtFileSystem files;
    ProcessEnvironment environment;
    QtSettingsStore settings;
    QtInputBox inputBox;
    QtHallOfFameWindow hallOfFame;

    Services services() {
        return {random, clock, files, environment, settings, inputBox, hallOfFame};
    }
};

} // namespace platform
