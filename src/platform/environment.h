// Environment variables, injectable so tests never depend on the real user's session.
#pragma once

#include <QString>

namespace platform {

class Environment {
public:
    virtual ~Environment() = default;
    virtual QString value(const QString& name) const = 0;
};

class ProcessEnvironment final : public Environment {
public:
    QString value(const QString& name) const override;
};

} // namespace platform
