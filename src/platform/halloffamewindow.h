// Showing the hall of fame, behind an interface so tests can see what would be shown.
#pragma once

#include "halloffame/ranking.h"

class QWidget;

namespace platform {

class HallOfFameWindow {
public:
    virtual ~HallOfFameWindow() = default;
    // Shows the table modally over parent and returns once the player has closed it.
    virtual void show(const halloffame::Table& table, QWidget* parent) = 0;
};

} // namespace platform
