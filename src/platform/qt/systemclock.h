// SPDX-License-Identifier: GPL-3.0-or-later
// The system's wall clock.
#pragma once

#include "platform/clock.h"

namespace platform {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace platform
