// SPDX-License-Identifier: GPL-3.0-or-later
// Showing the hall of fame, behind an interface so tests can see what would be shown.
#pragma once

#include "halloffame/ranking.h"

#include <QtGlobal>

#include <optional>

class QWidget;

namespace platform {

class HallOfFameWindow {
public:
    HallOfFameWindow() = default;
    Q_DISABLE_COPY_MOVE(HallOfFameWindow)
    virtual ~HallOfFameWindow() = default;
    // Shows the table modally over parent and returns once the player has closed it. entry is
    // the player's, when they have just entered it, so that they can be told their place.
    virtual void show(const halloffame::Table& table, QWidget* parent,
                      const std::optional<halloffame::Place>& entry) = 0;
};

} // namespace platform
