// A widget's tooltip and accessible description worked out at the moment they are asked for, so
// that they always tell how things stand, with nothing kept up to date in between.
#pragma once

#include <functional>

class QAccessibleInterface;
class QString;
class QWidget;

namespace widgets {

// From now on widget's tooltip and accessible description are what note returns when the mouse
// rests on it or a screen reader reads it; "" shows no tooltip. Call before Qt first describes
// the widget, or have it marked noted (see accessibility.h) as soon as it is made.
void markComputedNote(QWidget* widget, std::function<QString()> note);

// The accessible interface of a widget marked noted: its description is its note, "" until one
// is given.
QAccessibleInterface* computedNoteAccessibleFor(QWidget* widget);

} // namespace widgets
