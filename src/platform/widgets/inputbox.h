// SPDX-License-Identifier: GPL-3.0-or-later
// A modal prompt for one line of text.
#pragma once

#include <QString>

class QWidget;

namespace platform {

class InputBox {
public:
    InputBox() = default;
    Q_DISABLE_COPY_MOVE(InputBox)
    virtual ~InputBox() = default;
    // The text the player typed, or "" when the prompt was cancelled. Shown over parent.
    virtual QString ask(QWidget* parent, const QString& prompt, const QString& title,
                        const QString& defaultText) = 0;
};

} // namespace platform
