// The production generator: Qt's Mersenne-Twister-based QRandomGenerator.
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

double QtRandom::next() {
    // 53 random bits scaled by 2^-53: exactly representable, so strictly below 1.
    return static_cast<double>(generator_.generate64() >> 11) * 0x1.0p-53;
}

void QtRandom::seed(std::span<const quint32> material) {
    generator_ = QRandomGenerator(material.data(), static_cast<qsizetype>(material.size()));
}

} // namespace platform
