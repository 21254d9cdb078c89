// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target shares: a failed property stops the run loudly, and inputs are cut into
// strings of the awkward kinds the game meets.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace fuzz {

// Latin-1 text upper-cased as Qt upper-cases each character, a character whose capital lies
// beyond Latin-1 kept as it is: the model the word list's own table is judged by.
inline QString upperLatin1(QByteArrayView text) {
    QString upper = QString::fromLatin1(text);
    for (QChar& c : upper) {
        const QChar capital = c.toUpper();
        if (capital.unicode() <= 0xFF)
            c = capital;
    }
    return upper;
}

// libFuzzer keeps the input that reached the abort as a crash artifact.
[[noreturn]] inline void fail(const char* property, const char* file, int line) {
    std::fprintf(stderr, "\n%s:%d: property failed: %s\n", file, line, property);
    std::fflush(stderr);
    std::abort();
}

// QString in a form that survives any terminal: printable ASCII as it is, the rest as \uXXXX.
inline std::string show(const QString& text) {
    std::string out = "\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != u'"' && u != u'\\') {
            out += static_cast<char>(u);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(u));
            out += buffer;
        }
    }
    return out + "\"";
}

// Characters that tend to break text handling: blanks and controls, NUL, Latin-1 letters without
// a Latin-1 capital, letters whose capital is longer or plain ASCII, surrogate halves,
// non-characters, the byte order mark, foreign digits, signs and the arg() marker.
inline constexpr char16_t kAwkward[] = {
    u' ',    u'\t',   u'\r',   u'\n',   u'\0',  u'\x7F', u'\xA0', u'\xDF', u'\xFF', u'\xB5',
    u'\xE9', u'\xC9', u'\xF7', u'\xD7', u'%',   u'0',    u'1',    u'7',    u'9',    u'-',
    u'+',    u'@',    u'`',    u'[',    u'\\',  u'a',    u'z',    u'A',    u'Z',    u'Q',
    0xD800,  0xDBFF,  0xDC00,  0xDFFF,  0xFFFE, 0xFFFF,  0x0130,  0x0131,  0x017F,  0xFB00,
    0x0141,  0x0161,  0x0178,  0x1E9E,  0x2009, 0x3000,  0x0661,  0xFF11,  0x0100,  0xFEFF};

// A string of up to maxLength UTF-16 code units in one of four shapes: capitals, Latin-1 bytes,
// raw code units, or a mix of the awkward characters above.
inline QString takeString(FuzzedDataProvider& in, int maxLength) {
    const int shape = in.ConsumeIntegralInRange(0, 3);
    const int length = in.ConsumeIntegralInRange(0, maxLength);
    QString text;
    for (int i = 0; i < length && in.remaining_bytes() > 0; ++i) {
        switch (shape) {
        case 0:
            text += QChar(u'A' + in.ConsumeIntegralInRange(0, 25));
            break;
        case 1:
            text += QChar(char16_t(in.ConsumeIntegral<unsigned char>()));
            break;
        case 2:
            text += QChar(in.ConsumeIntegral<char16_t>());
            break;
        default:
            text +=
                QChar(kAwkward[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kAwkward) - 1)]);
            break;
        }
    }
    return text;
}

} // namespace fuzz

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::fuzz::fail(#condition, __FILE__, __LINE__);                                          \
    } while (false)

// The same, printing the values involved first.
#define FUZZ_CHECK_SHOW(condition, ...)                                                            \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, __VA_ARGS__);                                                     \
            ::fuzz::fail(#condition, __FILE__, __LINE__);                                          \
        }                                                                                          \
    } while (false)
