// SPDX-License-Identifier: GPL-3.0-or-later
// What the kit keeps about a widget rides on it as a child object of a class of its own, made on
// first use and gone with the widget. Such a class is not known to Qt's meta-object system, so
// findChild() would take any child for one: children are told apart by their C++ type.
#pragma once

#include <QObject>
#include <QWidget>

namespace widgets {

// widget's child of type T, or nullptr.
template <typename T>
T* attachedTo(const QWidget* widget) {
    for (QObject* child : widget->children()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    }
    return nullptr;
}

// widget's child of type T, made now if it has none; T is constructed from the widget.
template <typename T>
T* attachOnce(QWidget* widget) {
    T* found = attachedTo<T>(widget);
    return found ? found : new T(widget);
}

} // namespace widgets
