// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt over QInputDialog.
#pragma once

#include "platform/widgets/inputbox.h"

namespace platform {

class QtInputBox final : public InputBox {
public:
    QString ask(QWidget* parent, const QString& prompt, const QString& title,
                const QString& defaultText) override;
};

} // namespace platform
