// SPDX-License-Identifier: GPL-3.0-or-later
// What every start of the game sets up before its window, shared by main() and anything that
// starts the game as it does.
#pragma once

class QWidget;

namespace platform {

// The desktop's name for the game, its window icon (read only when the platform asks for a
// picture) and its fixed light colours; and the end of any watch for a missing display. Call once,
// after the QApplication is made.
void prepareApplication();

// Whether the desktop has asked the game to end (a logout's SIGTERM, a closed terminal's SIGHUP, a
// Ctrl+C): no window is opened any more, and a prompt reads as cancelled.
bool sessionEnding();

// Ends the game as a close of its window does when one of those signals comes: a dialog open over
// window is let go as cancelled, what it was asked for goes on without it, then window closes.
void closeOnTermination(QWidget* window);

} // namespace platform
