// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the clock into the generator's starting state.
#include "seeding.h"

#include <bit>
#include <cmath>

namespace game {

namespace {
// Reads the time of day in seconds, milliseconds kept as a fraction, for both the seed number and
// the state words that seedMaterial() packs.
float secondsSinceMidnight(const QTime& time) {
    return static_cast<float>(time.msecsSinceStartOfDay()) / 1000.0F;
}
} // namespace

double seedNumber(const QTime& time) {
    // Stays finite: even 86399.999 to the power 59 is about 10 to the 291, within a double's
    // range.
    return std::pow(static_cast<double>(secondsSinceMidnight(time)), time.second());
}

std::array<quint32, 5> seedMaterial(const QDateTime& now) {
    const auto seed = std::bit_cast<quint64>(seedNumber(now.time()));
    const auto seconds = std::bit_cast<quint32>(secondsSinceMidnight(now.time()));
    const auto day = static_cast<quint64>(now.date().toJulianDay());
    return {static_cast<quint32>(seed), static_cast<quint32>(seed >> 32), seconds,
            static_cast<quint32>(day), static_cast<quint32>(day >> 32)};
}

} // namespace game
