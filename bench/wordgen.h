// SPDX-License-Identifier: GPL-3.0-or-later
// The large word list the benchmarks load: made at run time, the same bytes on every machine.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace bench {

inline constexpr int kGeneratedEntries = 1'000'000;
inline constexpr quint64 kGeneratedSeed = 0x51A4D121ULL;

// Distinct lower-case words of 3 to 15 letters a-z, six and seven letters the most common
// lengths, each line ended by CR LF: about 9 bytes a line, so a million lines make about 9 MB.
QByteArray generatedWordList(int entries = kGeneratedEntries, quint64 seed = kGeneratedSeed);

// A small deterministic generator (splitmix64): the standard library's distributions differ
// between implementations, and the list must not.
class SplitMix {
public:
    explicit SplitMix(quint64 seed)
        : state_(seed) {}
    quint64 next() {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1; the bias of a 64-bit modulus is far below anything a benchmark could notice.
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 state_;
};

} // namespace bench
