// SPDX-License-Identifier: GPL-3.0-or-later
// The game's tooltips, one look for all: plain text, whatever it holds, in the tooltip's colours
// at the zoom of the window the widget is on, wrapped at a readable measure and never wider than
// most of the screen, with a chart of shares under the text where the widget has one, and placed
// where it covers the least of that window the screen allows. What a widget's tooltip says is its
// presentation's (see presentation.h).
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QFrame;
class QWidget;

namespace widgets {

// Shows text as widget's tooltip for the pointer at pointer, with the chart its presentation
// has (see presentation.h); "" hides the tooltip.
void showToolTip(QWidget* widget, const QString& text, const QPoint& pointer);

// The tooltip on show, or null; the text it shows; and hiding it.
QFrame* shownToolTip();
QString shownToolTipText();
void hideToolTip();

// Where a tooltip of size tip goes, for the pointer at pointer over a window at window, on a
// screen whose room is room: of the places by the pointer and on each side of the window, kept
// within the room, the one that covers the least of the window, the pointer's own on a tie.
QPoint toolTipPlace(QSize tip, QPoint pointer, QRect window, QRect room);

// The widest a tooltip's text is: about sixty characters of its font, and never more than six
// tenths of the room across.
int toolTipMeasure(int averageCharWidth, int roomWidth);

} // namespace widgets
