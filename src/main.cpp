// SPDX-License-Identifier: GPL-3.0-or-later
// Quandril: make one word from each of five rows of seven shuffled letters.
#include "game/rungame.h"

int main(int argc, char* argv[]) {
    return game::runGame(argc, argv);
}
