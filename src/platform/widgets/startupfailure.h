// Telling the player why the game could not start.
#pragma once

#include <QString>

namespace platform {

// The message goes to standard error and, where someone can answer it, to an error dialog.
void reportStartupFailure(const QString& message);

} // namespace platform
