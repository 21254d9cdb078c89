// SPDX-License-Identifier: GPL-3.0-or-later
// Form2 shown modally over the game window.
#include "qthalloffamewindow.h"

#include "halloffame/form2.h"
#include "platform/widgets/application.h"

namespace platform {

void QtHallOfFameWindow::show(const halloffame::Table& table, QWidget* parent,
                              const std::optional<halloffame::Place>& entry) {
    if (sessionEnding())
        return;
    halloffame::Form2 window(table, parent, entry);
    window.exec();
}

} // namespace platform
