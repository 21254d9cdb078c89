// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology is told about widgets whose plain roles would mislead it.
#pragma once

#include <QStringList>

class QWidget;

namespace widgets {

// Each takes effect only when called before Qt first describes the widget, so call them as soon
// as it is made. The first call also gives every line edit made from then on a text interface
// that screen readers read whole (see accessiblelineedit.h).

// Drawn for the eye only (a tile's background, a value repeated in a tile's name): screen
// readers skip it.
void markDecorative(QWidget* widget);

// A plain top-level widget reads as a filler; screen readers find a window's title and status
// bar only in a frame, so window is presented as one, named by its title.
void markMainWindow(QWidget* window);

// A notification: what a screen reader speaks whenever the widget is shown, its accessible
// name being the text.
void markNotification(QWidget* widget);

// A label at the foot of a window, such as an address: read where a screen reader reviews the
// window, but not among what a dialog says as it opens, which Orca builds from its labels.
void markFooter(QWidget* label);

// Its description is worked out whenever it is read (see computednote.h).
void markNoted(QWidget* widget);

// Presents container as a table: its child widgets, in creation order, fill it row by row
// under the given column names, and the keyboard moves through them (see accessibletable.h).
void markTable(QWidget* container, const QStringList& columns);

// Presents widget as a list of the lines set for it (see accessiblelist.h), each an
// item it cannot focus: the first where the widget is, the others under it, so that a review of
// the screen line by line walks them in order, and a status bar's review reads them all. Nothing
// is shown or focused for them.
void markLineList(QWidget* widget);

} // namespace widgets
