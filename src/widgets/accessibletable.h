// SPDX-License-Identifier: GPL-3.0-or-later
// A grid of labels that screen readers read, and the keyboard moves through, as a table.
#pragma once

#include <QStringList>

class QAccessibleInterface;
class QWidget;

namespace widgets {

// Makes container's child widgets, in creation order, the cells of a table filled row by row
// under columns; call it before any of them is made. The table takes the focus from the Tab key
// and moves it from cell to cell with the arrows, Home and End, outlining the cell that holds it.
void makeTable(QWidget* container, const QStringList& columns);

// The row the focus starts in when the table takes it, from 0.
void setCurrentTableRow(QWidget* container, int row);

// The accessible interface of widget when it is such a table, one of its cells or one of its
// column headers; null otherwise.
QAccessibleInterface* tableAccessibleFor(QWidget* widget);

} // namespace widgets
