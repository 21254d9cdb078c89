// SPDX-License-Identifier: GPL-3.0-or-later
// The hall-of-fame window as the game shows it: Form2, modal, made afresh every time.
#pragma once

#include "platform/widgets/halloffamewindow.h"

namespace platform {

class QtHallOfFameWindow final : public HallOfFameWindow {
public:
    void show(const halloffame::Table& table, QWidget* parent,
              const std::optional<halloffame::Place>& entry) override;
};

} // namespace platform
