// SPDX-License-Identifier: GPL-3.0-or-later
// Generating the large word list.
#include "wordgen.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_set>

namespace bench {

namespace {

constexpr int kShortest = 3;
// Per mille of the lines with 3, 4, ... 15 letters: a mean of about 7 letters, like the shipped
// list's, so the line count and the byte count both match a real list of that size. Few short
// ones: there are only 17,576 strings of three letters, and the words must all differ.
constexpr std::array<int, 13> kLengthWeights{10, 60, 150, 190, 190, 150, 105, 65, 40, 20, 10, 6, 4};
static_assert(std::accumulate(kLengthWeights.begin(), kLengthWeights.end(), 0) == 1000);

int drawLength(SplitMix& random) {
    int pick = random.below(1000);
    int length = kShortest;
    for (const int weight : kLengthWeights) {
        if (pick < weight)
            return length;
        pick -= weight;
        ++length;
    }
    return length - 1;
}

// Words of up to 13 letters, written in base 27, fit 64 bits exactly; longer ones are told apart
// by their first 13 letters, and two of them sharing those is too unlikely to matter.
constexpr int kCodedLetters = 13;

quint64 code(const char* word, int length) {
    quint64 value = 0;
    for (int k = 0; k < std::min(length, kCodedLetters); ++k)
        value = value * 27 + quint64(word[k] - 'a' + 1);
    return value;
}

} // namespace

QByteArray generatedWordList(int entries, quint64 seed) {
    SplitMix random(seed);
    QByteArray text;
    text.reserve(qsizetype(entries) * 10);
    // No word twice, as in a real list: a repeat would send the index down its rare path.
    std::unordered_set<quint64> seen;
    seen.reserve(std::size_t(entries));
    std::array<char, kShortest + kLengthWeights.size()> word{};
    for (int i = 0; i < entries; ++i) {
        // A repeat draws its length again too, so that short lengths running out cannot stall.
        int length = 0;
        do {
            length = drawLength(random);
            for (int k = 0; k < length; ++k)
                word[std::size_t(k)] = char('a' + random.below(26));
        } while (!seen.insert(code(word.data(), length)).second);
        text.append(word.data(), length);
        text.append("\r\n", 2);
    }
    return text;
}

} // namespace bench
