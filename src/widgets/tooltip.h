// SPDX-License-Identifier: GPL-3.0-or-later
// The game's tooltips, one look for all: plain text, whatever it holds, in the tooltip's colours
// at the zoom of the window the widget is on, wrapped at a readable measure and never wider than
// most of the screen, with a chart of shares under the text where the widget has one, sized to
// all it shows, and placed below the widget or above it, as the desktop's own tooltips stand.
// Where the screen cannot hold the whole text, whole lines give way to a note that the screen
// reader's review reads them all. What a widget's tooltip says is its presentation's (see
// presentation.h).
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QFont;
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

// Where a tooltip of size tip goes for the widget at widget, the pointer at pointerX across it,
// on a screen whose room is room: just below the widget, or just above it where the room below
// is too short, on the side with more room where neither holds it; its left edge by the pointer,
// kept within the room.
QPoint toolTipPlace(QSize tip, int pointerX, QRect widget, QRect room);

// The most height a tooltip for the widget at widget has: the room below it or above it,
// whichever is more.
int toolTipRoomHeight(QRect widget, QRect room);

// text as lines no wider than width in font, broken between words where it can.
QStringList wrappedLines(const QString& text, const QFont& font, int width);

// The note that ends a tooltip shortened by hidden lines.
QString moreLinesNote(qsizetype hidden);

// The widest a tooltip's text is: about sixty characters of its font, and never more than six
// tenths of the room across.
int toolTipMeasure(int averageCharWidth, int roomWidth);

} // namespace widgets
