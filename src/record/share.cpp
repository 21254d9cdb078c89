// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding a share of the best.
#include "share.h"

#include <algorithm>

namespace record {

int sharePercent(int score, int best) {
    if (score >= best)
        return 100;
    if (score <= 0)
        return 0;
    // Rounded to the nearest, then kept off the two ends, which mean something of their own.
    const qint64 rounded = (200 * qint64(score) + best) / (2 * qint64(best));
    return int(std::clamp<qint64>(rounded, 1, 99));
}

} // namespace record
