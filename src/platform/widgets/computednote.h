// A widget's tooltip and accessible description worked out at the moment they are asked for, so
// that they always tell how things stand, with nothing kept up to date in between.
#pragma once

#include <functional>

class QAccessibleInterface;
class QString;
class QWidget;

namespace platform {

// From now on widget's tooltip and accessible description are what note returns when the mouse
// rests on it or a screen reader reads it; "" shows no tooltip. Call before Qt first describes
// the widget, as soon as it is made.
void markComputedNote(QWidget* widget, std::function<QString()> note);

// The accessible interface of widget when it was so marked; null otherwise.
QAccessibleInterface* computedNoteAccessibleFor(QWidget* widget);

} // namespace platform
