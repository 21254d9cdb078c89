// SPDX-License-Identifier: GPL-3.0-or-later
// A widget's tooltip, accessible name and accessible description worked out at the moment they
// are asked for, so that they always tell how things stand, with nothing kept up to date in
// between.
#pragma once

#include <functional>
#include <optional>

class QAccessibleInterface;
class QString;
class QWidget;

namespace widgets {

// From now on widget's tooltip and accessible description are what note returns when the mouse
// rests on it or a screen reader reads it; "" shows no tooltip. Call before Qt first describes
// the widget, or have it marked noted (see accessibility.h) as soon as it is made.
void markComputedNote(QWidget* widget, std::function<QString()> note);

// From now on what a screen reader is told as widget's name, or its description, is what the
// function returns when asked, whatever its tooltip says. A label or a button must have been
// marked noted as soon as it was made; a line edit need not.
void setSpokenName(QWidget* widget, std::function<QString()> name);
void setSpokenDescription(QWidget* widget, std::function<QString()> description);
// What they return now; none when not set.
std::optional<QString> spokenName(const QWidget* widget);
std::optional<QString> spokenDescription(const QWidget* widget);

// From now on a line edit's name tells that it holds an invalid entry whenever the function says
// so.
void setSpokenInvalid(QWidget* widget, std::function<bool()> invalid);
bool spokenInvalid(const QWidget* widget);

// The accessible interface of a widget marked noted: a label whose description is its note, ""
// until one is given, or a button told as it says above.
QAccessibleInterface* computedNoteAccessibleFor(QWidget* widget);

} // namespace widgets
