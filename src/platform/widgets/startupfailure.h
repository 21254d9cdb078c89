// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the player why the game could not start.
#pragma once

#include <QString>

namespace platform {

// The message goes to standard error and, where someone can answer it, to an error dialog.
void reportStartupFailure(const QString& message);

// Where Qt can reach no display, it prints its platform plugin's complaints and aborts, leaving a
// core dump. Called before the QApplication is made, this turns that into one line saying no
// graphical display was found, and exit status 1. Qt's other messages are held back meanwhile,
// and passed on by endDisplayWatch() once the QApplication is made.
void watchForMissingDisplay();
void endDisplayWatch();

} // namespace platform
