// What assistive technology is told about widgets whose plain roles would mislead it.
#pragma once

#include <QStringList>

class QWidget;

namespace platform {

// Both take effect only when called before Qt first describes the widget, so call them as soon
// as it is made.

// Drawn for the eye only (a tile's background, a value repeated in a tile's name): screen
// readers skip it.
void markDecorative(QWidget* widget);

// Presents container as a table: its child widgets, in creation order, fill it row by row
// under the given column names.
void markTable(QWidget* container, const QStringList& columns);

} // namespace platform
