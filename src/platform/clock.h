// The wall clock, injectable so start-up seeding can be tested.
#pragma once

#include <QDateTime>

namespace platform {

class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    Clock(Clock&&) = delete;
    Clock& operator=(Clock&&) = delete;
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace platform
