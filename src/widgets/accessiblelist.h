// SPDX-License-Identifier: GPL-3.0-or-later
// A widget read by screen readers as a list of short lines, which their screen review walks one
// by one, with nothing shown or focused for them.
#pragma once

#include <QStringList>

#include <functional>

class QAccessibleInterface;
class QWidget;

namespace widgets {

// From now on the lines of a widget marked as a list of lines (see accessibility.h) are what
// lines() returns whenever a screen reader asks.
void setSpokenLines(QWidget* widget, std::function<QStringList()> lines);

// The accessible interface of such a widget: named by its first line, described by its
// description, the one set for it (see computednote.h) or its tooltip.
QAccessibleInterface* lineListAccessible(QWidget* widget);

} // namespace widgets
