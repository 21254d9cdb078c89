// SPDX-License-Identifier: GPL-3.0-or-later
// Making the controls of the fixed-layout windows, and placing the windows on the screen.
#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace widgets {

// A label at a fixed place, showing plain text only: labels quote what players typed.
QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& geometry);

// text as far as a label, a tooltip or a screen reader need it: a few hundred characters, then
// "…".
QString keptText(const QString& text);

// Shows as much of text as the label's width allows, ending in "…" where it is cut. A long text
// is cut to a few hundred characters first, since laying out a megabyte of it takes seconds; a
// screen reader is then given the text as far as it was kept.
void setFittingText(QLabel* label, const QString& text);

// The name of element index of a control array, "lblScore(3)".
QString controlName(const char* array, int index);

// A path as a player would write it, the home folder shortened to "~".
QString homeRelative(const QString& path);

// Centred on the primary screen: left = (screen width - window width) / 2, and so on.
void centreOnScreen(QWidget* window);

} // namespace widgets
