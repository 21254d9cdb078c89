// SPDX-License-Identifier: GPL-3.0-or-later
// A random integer below n from a uniform draw.
#include "random.h"

#include <algorithm>

namespace platform {

int randomBelow(Random& random, int n) {
    if (n <= 0)
        return 0;
    // r < 1 already keeps the product below n; the clamp guards a generator that breaks that
    // promise.
    return std::min(static_cast<int>(random.next() * n), n - 1);
}

} // namespace platform
