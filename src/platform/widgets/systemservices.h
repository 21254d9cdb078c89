// SPDX-License-Identifier: GPL-3.0-or-later
// The real services of a running game, for main() and anything that starts the game as it does.
#pragma once

#include "platform/qt/filestorage.h"
#include "platform/qt/processenvironment.h"
#include "platform/qt/qtfilesystem.h"
#include "platform/qt/qtrandom.h"
#include "platform/qt/systemclock.h"
#include "platform/settingslayout.h"
#include "platform/widgets/qthalloffamewindow.h"
#include "platform/widgets/qtinputbox.h"
#include "platform/widgets/services.h"
#include "record/record.h"

namespace platform {

struct SystemServices {
    QtRandom random;
    SystemClock clock;
    QtFileSystem files;
    ProcessEnvironment environment;
    // Where the environment says.
    FileStorage storage{settings::folder(environment.value(QStringLiteral("XDG_CONFIG_HOME")),
                                         environment.value(QStringLiteral("HOME"))),
                        record::recordFolder(environment.value(QStringLiteral("XDG_DATA_HOME")),
                                             environment.value(QStringLiteral("HOME"))),
                        clock};
    QtInputBox inputBox;
    QtHallOfFameWindow hallOfFame;

    Services services() {
        return {random, clock, files, environment, storage, inputBox, hallOfFame};
    }
};

} // namespace platform
