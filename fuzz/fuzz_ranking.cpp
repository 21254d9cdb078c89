// SPDX-License-Identifier: GPL-3.0-or-later
// A stored hall of fame with hand-edited scores and any names, and an offered entry with any int
// score. The new table must be the best ten of the eleven candidates in ranking order, with
// scores as plain four-digit-at-most numbers.
#include "fuzzsupport.h"
#include "halloffame/ranking.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using halloffame::kMaxScore;
using halloffame::kPlaces;

struct Candidate {
    int score = 0;
    std::u16string name;
};

std::u16string utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// A whole number from 0 to 9999, with an optional sign and blanks around it as a hand-edited
// file may have them; anything else counts as 0.
int expectedValue(const QString& stored) {
    std::u16string text = utf16(stored);
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return 0;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
        value = std::min<long long>(10 * value + (text[i] - u'0'), kMaxScore + 1LL);
    }
    if (value > kMaxScore || (negative && value != 0))
        return 0;
    return int(value);
}

// Decimal digits without a leading zero (a lone "0" aside), no sign, within 0 to 9999.
bool isPlainScore(const QString& text) {
    if (text.isEmpty() || text.size() > 4 || (text.size() > 1 && text[0] == u'0'))
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Lower first: by score, then by name code unit by code unit.
bool ranksBelow(const Candidate& a, const Candidate& b) {
    return a.score != b.score ? a.score < b.score : a.name < b.name;
}

QString takeStoredScore(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return {}; // missing
    case 1:
        return QString::number(in.ConsumeIntegralInRange(0, kMaxScore));
    case 2: // negative, five digits, past int
        return QString::number(in.ConsumeIntegral<qint64>());
    case 3: { // a number as a hand edit leaves it
        QString text = QString::number(in.ConsumeIntegralInRange(-99999, 99999));
        if (in.ConsumeBool())
            text.prepend(QString(in.ConsumeIntegralInRange(1, 25), u'0'));
        if (in.ConsumeBool())
            text.prepend(fuzz::takeString(in, 2));
        if (in.ConsumeBool())
            text.append(fuzz::takeString(in, 2));
        return text;
    }
    case 4:
        return QStringLiteral("+") + QString::number(in.ConsumeIntegralInRange(0, 12000));
    default:
        return fuzz::takeString(in, 8);
    }
}

int takeOfferedScore(FuzzedDataProvider& in) {
    constexpr int kEdges[] = {
        std::numeric_limits<int>::min(), -1, 0, 1, 1300, kMaxScore, kMaxScore + 1,
        std::numeric_limits<int>::max()};
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return in.ConsumeIntegralInRange(0, 1300); // what play can score
    case 1:
        return kEdges[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdges) - 1)];
    default:
        return in.ConsumeIntegral<int>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);

    halloffame::Table stored;
    std::array<Candidate, kPlaces + 1> candidates;
    for (int i = 0; i < kPlaces; ++i) {
        halloffame::Place& place = stored[std::size_t(i)];
        place.name = fuzz::takeString(in, 12);
        place.score = takeStoredScore(in);

        const int value = halloffame::scoreValue(place.score);
        const int expected = expectedValue(place.score);
        FUZZ_CHECK_SHOW(value == expected, "stored score %s: scoreValue %d, expected %d\n",
                        fuzz::show(place.score).c_str(), value, expected);
        candidates[std::size_t(i)] = {expected, utf16(place.name)};
    }
    const int offered = takeOfferedScore(in);
    const QString name = fuzz::takeString(in, 16);
    candidates[kPlaces] = {std::clamp(offered, 0, kMaxScore), utf16(name)};

    const halloffame::Table ranked = halloffame::rank(stored, offered, name);

    // The best ten in ranking order, best first: the lowest candidate is the one dropped.
    std::sort(candidates.begin(), candidates.end(), ranksBelow);
    for (int i = 0; i < kPlaces; ++i) {
        const halloffame::Place& place = ranked[std::size_t(i)];
        const Candidate& expected = candidates[std::size_t(kPlaces - i)];
        FUZZ_CHECK_SHOW(isPlainScore(place.score), "place %d: score %s\n", i + 1,
                        fuzz::show(place.score).c_str());
        FUZZ_CHECK_SHOW(place.score.toInt() == expected.score && utf16(place.name) == expected.name,
                        "place %d: %s with %s, expected %s with %d\n", i + 1,
                        fuzz::show(place.name).c_str(), fuzz::show(place.score).c_str(),
                        fuzz::show(QString::fromStdU16String(expected.name)).c_str(),
                        expected.score);
        if (i > 0) {
            const halloffame::Place& above = ranked[std::size_t(i - 1)];
            FUZZ_CHECK(!ranksBelow({above.score.toInt(), utf16(above.name)},
                                   {place.score.toInt(), utf16(place.name)}));
        }
    }
    return 0;
}
