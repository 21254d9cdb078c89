// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own light colours, whatever colours the desktop's theme would give the windows.
#pragma once

class QColor;
class QPalette;
class QWidget;

namespace widgets {

// Every colour the windows' layouts do not fix: light grey windows and buttons, white boxes, black
// text, a blue selection. The layouts' fixed colours (blue instructions, grey tiles) were chosen
// against these; a dark theme's would leave them unreadable.
QPalette fixedPalette();

// For the whole application: every window, dialog and tooltip, again after a theme changes. Call
// once the QApplication is made.
void useFixedPalette();

// For one window and everything on it, even where the theme gives a kind of control colours of
// its own.
void useFixedPalette(QWidget* window);

// The same, but only where a theme has given the window or a kind of control on it other colours
// since the application's were set: a window's own palette is resolved for every control on it,
// which costs a start-up that needs none. Call before the window's controls are made.
void useFixedPaletteWhereThemed(QWidget* window);

// widget's text in color, its background and the rest as they were.
void setTextColor(QWidget* widget, const QColor& color);

} // namespace widgets
