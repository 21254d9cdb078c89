// SPDX-License-Identifier: GPL-3.0-or-later
// The faces and sizes of the game window's controls, in one place.
#pragma once

#include "widgets/fonts.h"

#include <QFont>

namespace game::fonts {

// Everything the layout gives no font of its own: the instruction, the buttons, the status bar.
inline QFont window() {
    return widgets::fontAt(QStringLiteral("Liberation Sans"), 8.25, false);
}
inline QFont tileLetter() {
    return widgets::fontAt(QStringLiteral("Times New Roman"), 12, true);
}
// The tile values and the bonus descriptions.
inline QFont narrow() {
    return widgets::fontAt(QStringLiteral("Arial Narrow"), 8.25, false);
}
inline QFont answer() {
    return widgets::fontAt(QStringLiteral("Times New Roman"), 8.25, true);
}
// The row scores and the final score.
inline QFont score() {
    return widgets::fontAt(QStringLiteral("Times New Roman"), 9.75, true);
}

} // namespace game::fonts
