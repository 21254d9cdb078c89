// SPDX-License-Identifier: GPL-3.0-or-later
// A widget read by screen readers as a list of short lines, its presentation's (see
// presentation.h), which their screen review walks one by one, with nothing shown or focused for
// them.
#pragma once

class QAccessibleInterface;
class QWidget;

namespace widgets {

// The accessible interface of a widget presented as lines: named by its first line, described by
// its presentation's description.
QAccessibleInterface* lineListAccessible(QWidget* widget);

} // namespace widgets
