// Environment variables and the login name, injectable so tests never see the real session.
#pragma once

#include <QString>

namespace platform {

class Environment {
public:
    Environment() = default;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    Environment(Environment&&) = delete;
    Environment& operator=(Environment&&) = delete;
    virtual ~Environment() = default;
    virtual QString value(const QString& name) const = 0;
    // The name of the account the game runs under, from the password database.
    virtual QString accountName() const = 0;
};

} // namespace platform
