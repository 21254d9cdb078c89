// SPDX-License-Identifier: GPL-3.0-or-later
// The running process's environment and account.
#pragma once

#include "platform/environment.h"

namespace platform {

class ProcessEnvironment final : public Environment {
public:
    QString value(const QString& name) const override;
    QString accountName() const override;
};

} // namespace platform
