// SPDX-License-Identifier: GPL-3.0-or-later
// What every start of the game sets up before its window, shared by main() and anything that
// starts the game as it does.
#pragma once

namespace platform {

// The desktop's name for the game, its window icon (read only when the platform asks for a
// picture) and its fixed light colours; and the end of any watch for a missing display. Call once,
// after the QApplication is made.
void prepareApplication();

} // namespace platform
