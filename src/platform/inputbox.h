// A modal prompt for one line of text.
#pragma once

#include <QString>

namespace platform {

class InputBox {
public:
    virtual ~InputBox() = default;
    // The text the player typed, or "" when the prompt was cancelled.
    virtual QString ask(const QString& prompt, const QString& title,
                        const QString& defaultText) = 0;
};

class QtInputBox final : public InputBox {
public:
    QString ask(const QString& prompt, const QString& title, const QString& defaultText) override;
};

} // namespace platform
