// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's controls that what listens to it gives notes to, each by what it is.
#pragma once

#include "game/board.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class StatusBar;
}

namespace game {

struct Form1Controls {
    std::array<QLabel*, kRows> bonuses{};
    std::array<QLineEdit*, kRows> answers{};
    std::array<QLabel*, kRows> rowScores{};
    QLabel* finalScore = nullptr;
    QPushButton* check = nullptr;
    QPushButton* giveUp = nullptr;
    widgets::StatusBar* statusBar = nullptr;
};

} // namespace game
