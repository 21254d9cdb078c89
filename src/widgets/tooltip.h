// SPDX-License-Identifier: GPL-3.0-or-later
// The game's tooltips, one look for all: plain text, whatever it holds, in the tooltip's colours
// at the zoom of the window the widget is on, wrapped at a readable measure and never wider than
// most of the screen, with a chart of shares under the text where the widget has one, and placed
// where it covers the least of that window the screen allows.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QFrame;
class QWidget;

namespace widgets {

// From now on widget's tooltip is text, shown as it stands; "" shows none.
void setToolTipText(QWidget* widget, const QString& text);
// From now on widget's tooltip is what note returns at the moment it is shown.
void setToolTipNote(QWidget* widget, std::function<QString()> note);
// The text widget's tooltip would show now.
QString toolTipTextOf(const QWidget* widget);
// Under the text, a chart of these shares of the best, oldest first, in columns slots; no
// shares, no chart.
void setToolTipChart(QWidget* widget, const QList<int>& shares, int columns);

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
