// The real services of a running game, for main() and anything that starts the game as it does.
#pragma once

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/filesystem.h"
#include "platform/inputbox.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/settingsstore.h"

namespace platform {

struct SystemServices {
    QtRandom random;
    SystemClock clock;
    QtFileSystem files;
    ProcessEnvironment environment;
    QtSettingsStore settings;
    QtInputBox inputBox;

    Services services() { return {random, clock, files, environment, settings, inputBox}; }
};

} // namespace platform
