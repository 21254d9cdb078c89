// SPDX-License-Identifier: GPL-3.0-or-later
// Environment variables and the login name, injectable so tests never see the real session.
#pragma once

#include <QString>

namespace platform {

class Environment {
public:
    Environment() = default;
    Q_DISABLE_COPY_MOVE(Environment)
    virtual ~Environment() = default;
    virtual QString value(const QString& name) const = 0;
    // The name of the account the game runs under, from the password database.
    virtual QString accountName() const = 0;
};

} // namespace platform
