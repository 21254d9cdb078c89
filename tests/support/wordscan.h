// SPDX-License-Identifier: GPL-3.0-or-later
// The plain meaning of WordList::contains(): every entry upper-cased in turn and compared. The
// tests, the fuzzer and the benchmarks hold the list's index to it.
#pragma once

#include "wordlist/latin1.h"
#include "wordlist/wordlist.h"

#include <QStringView>

#include <algorithm>

namespace wordscan {

inline bool contains(const wordlist::WordList& words, QStringView word) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArrayView entry = words.entry(i);
        if (entry.size() == word.size() &&
            std::equal(entry.begin(), entry.end(), word.begin(), [](char c, QChar w) {
                return wordlist::upperLatin1(static_cast<unsigned char>(c)) == w.unicode();
            }))
            return true;
    }
    return false;
}

} // namespace wordscan
