// SPDX-License-Identifier: GPL-3.0-or-later
// The game's whole run, from the application to the closed window: one sequence for main() and
// for anything that must start the game exactly as a player does.
#pragma once

#include <functional>

namespace game {

class Form1;

// Starts the game over the real services and runs it until its window closes; returns the exit
// status. started, when given, is called with the window once its first board is dealt, before
// the event loop runs (and so before the dealt board is painted); when it returns false the run
// ends there with status 1.
int runGame(int& argc, char** argv, const std::function<bool(Form1&)>& started = {});

} // namespace game
