// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing and shuffling the rows.
#include "dealing.h"

#include "platform/random.h"
#include "wordlist/wordlist.h"

#include <vector>

namespace game {

QString ShuffleWord(const QString& sIn, platform::Random& random) {
    // Draw any position, used or not, and take it only when unused. The used positions are kept
    // apart from the text, so a word can hold any character at all and still finish.
    const int length = int(sIn.size());
    std::vector<bool> used(static_cast<std::size_t>(length), false);
    QString result;
    result.reserve(length);
    while (result.size() < length) {
        const int p = platform::randomBelow(random, length);
        if (!used[static_cast<std::size_t>(p)]) {
            result.append(sIn[p]);
            used[static_cast<std::size_t>(p)] = true;
        }
    }
    return result;
}

Deal dealRows(const wordlist::WordList& words, platform::Random& random) {
    Deal deal;
    if (words.dealableCount() == 0)
        return deal;
    // One draw among the dealable entries: every seven-letter word as likely as by drawing from
    // the whole list until one comes up, without the wait on a list that holds few of them.
    const int count = int(words.dealableCount());
    for (int r = 0; r < kRows; ++r) {
        const QByteArrayView word = words.dealable(platform::randomBelow(random, count));
        deal.words[r] = QString::fromLatin1(word).toUpper();
        deal.letters[r] = ShuffleWord(deal.words[r], random);
    }
    return deal;
}

} // namespace game
