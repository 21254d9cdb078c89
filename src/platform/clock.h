// SPDX-License-Identifier: GPL-3.0-or-later
// The wall clock, injectable so start-up seeding can be tested.
#pragma once

#include <QDateTime>

namespace platform {

class Clock {
public:
    Clock() = default;
    Q_DISABLE_COPY_MOVE(Clock)
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace platform
