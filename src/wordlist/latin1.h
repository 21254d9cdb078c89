// SPDX-License-Identifier: GPL-3.0-or-later
// Upper-casing of the word list's 8-bit text, one Latin-1 character at a time.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>

#include <array>

namespace wordlist {

// a-z and the accented small letters map to their capitals; every other byte, including the
// small letters whose capital lies outside Latin-1 (sharp s, y with diaeresis, micro sign), is
// kept.
constexpr std::array<unsigned char, 256> kUpperLatin1 = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool small = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
        table[c] = static_cast<unsigned char>(small ? c - 0x20 : c);
    }
    return table;
}();

constexpr unsigned char upperLatin1(unsigned char c) {
    return kUpperLatin1[c];
}

inline QByteArray upperLatin1(QByteArrayView text) {
    QByteArray upper(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        upper[i] = static_cast<char>(upperLatin1(static_cast<unsigned char>(text[i])));
    return upper;
}

} // namespace wordlist
