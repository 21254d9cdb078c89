// A modal prompt for one line of text.
#pragma once

#include <QString>

class QWidget;

namespace platform {

class InputBox {
public:
    InputBox() = default;
    InputBox(const InputBox&) = delete;
    InputBox& operator=(const InputBox&) = delete;
    InputBox(InputBox&&) = delete;
    InputBox& operator=(InputBox&&) = delete;
    virtual ~InputBox() = default;
    // The text the player typed, or "" when the prompt was cancelled. Shown over parent.
    virtual QString ask(QWidget* parent, const QString& prompt, const QString& title,
                        const QString& defaultText) = 0;
};

} // namespace platform
