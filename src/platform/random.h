// SPDX-License-Identifier: GPL-3.0-or-later
// Uniform draws for dealing and bonuses, behind an interface so tests can script them.
#pragma once

#include <QtGlobal>

#include <span>

namespace platform {

class Random {
public:
    Random() = default;
    Q_DISABLE_COPY_MOVE(Random)
    virtual ~Random() = default;
    // A uniform value r with 0 <= r < 1; never 1, or a draw could index one past a list.
    virtual double next() = 0;
    virtual void seed(std::span<const quint32> material) = 0;
};

// The whole part of r * n: 0 .. n - 1, and 0 when n is not positive.
int randomBelow(Random& random, int n);

} // namespace platform
