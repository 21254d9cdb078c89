// SPDX-License-Identifier: GPL-3.0-or-later
// Finding each row's best answer in one pass over the word list.
#include "solver.h"

#include "game/checking.h"
#include "game/scoring.h"
#include "wordlist/latin1.h"
#include "wordlist/wordlist.h"

#include <QSet>

#include <algorithm>

namespace game {

namespace {

// The letters A to Z of a text, counted, and which of them occur at all.
struct Letters {
    std::array<quint8, 26> counts{};
    quint32 present = 0; // bit k: letter 'A' + k
    bool onlyAtoZ = true;

    void add(unsigned c) {
        if (c >= 'A' && c <= 'Z') {
            ++counts[c - 'A'];
            present |= 1U << (c - 'A');
        } else {
            onlyAtoZ = false;
        }
    }
    // Whether every letter here has a copy of its own in row.
    bool fitsIn(const Letters& row) const {
        if (present & ~row.present)
            return false;
        for (int k = 0; k < 26; ++k) {
            if (counts[k] > row.counts[k])
                return false;
        }
        return true;
    }
};

Letters lettersOf(const QString& upperRow) {
    Letters letters;
    for (const QChar c : upperRow)
        letters.add(c.unicode());
    return letters;
}

// The rows of a deal as the solver reads them.
struct DealRows {
    // The letter test upper-cases a row, which can change its length ("ß" becomes "SS").
    std::array<qsizetype, kRows> length{};
    std::array<Letters, kRows> letters;
    std::array<Bonus, kRows> bonuses;
    qsizetype longest = 0;
};

DealRows readRows(const Rows& rows, const BonusCodes& codes) {
    DealRows deal;
    for (int r = 0; r < kRows; ++r) {
        const QString upperRow = rows[r].toUpper();
        deal.length[r] = upperRow.size();
        deal.letters[r] = lettersOf(upperRow);
        deal.longest = std::max(deal.longest, deal.length[r]);
        deal.bonuses[r] = decodeBonus(codes[r]);
    }
    return deal;
}

// An entry with a character beyond A to Z: rare enough to take the check's own tests; an entry
// is always in the list.
void offerOddEntry(QByteArrayView entry, const Rows& rows, const DealRows& deal,
                   const BonusCodes& codes, const TileScores& values, DealSolution& solution) {
    const QString text = QString::fromLatin1(wordlist::upperLatin1(entry));
    if (text.contains(u' '))
        return;
    for (int r = 0; r < kRows; ++r) {
        if (entry.size() > deal.length[r] || !IsWordInQuandrilWord(text, rows[r]))
            continue;
        const int score = rowScore(text, codes[r], values);
        if (score > solution[r].best.score)
            solution[r].best = {text, score};
    }
}

// The rows that have every letter of the entry, if maybe not as many of each: bit r for row r.
unsigned candidateRows(qsizetype size, const Letters& letters, const DealRows& deal) {
    unsigned candidates = 0;
    for (int r = 0; r < kRows; ++r) {
        if (size <= deal.length[r] && !(letters.present & ~deal.letters[r].present))
            candidates |= 1U << r;
    }
    return candidates;
}

// Whether a seven-letter word of A to Z is new to seen, which then holds it, five bits a letter.
bool firstSeen(QSet<quint64>& seen, QByteArrayView upper) {
    quint64 packed = 0;
    for (const char c : upper)
        packed = packed << 5 | quint64(c - 'A');
    const qsizetype before = seen.size();
    seen.insert(packed);
    return seen.size() != before;
}

// An entry of A to Z, upper-cased, to the candidate rows whose letters it fits: as an answer, and
// as a seven-letter word when it uses every letter of the row.
void offerEntry(QLatin1StringView answer, const Letters& letters, unsigned candidates,
                const DealRows& deal, const TileScores& values, DealSolution& solution) {
    for (int r = 0; r < kRows; ++r) {
        if (!(candidates & (1U << r)) || !letters.fitsIn(deal.letters[r]))
            continue;
        RowSolution& row = solution[r];
        // A QString only for the few entries that are kept.
        const int score = rowScore(answer, deal.bonuses[r], values);
        if (score > row.best.score)
            row.best = {QString(answer), score};
        if (answer.size() == 7 && letters.counts == deal.letters[r].counts)
            row.sevenLetterWords << QString(answer);
    }
}

} // namespace

DealSolution solveDeal(const Rows& rows, const BonusCodes& codes, const TileScores& values,
                       const wordlist::WordList& words) {
    const DealRows deal = readRows(rows, codes);
    DealSolution solution;
    // The seven-letter words met so far that have only letters of some row. A list can hold the
    // same word many times over; a repeat fits the same rows with the same score, and only the
    // first of equal scores counts, so it is passed over at the cost of one look-up.
    QSet<quint64> sevensSeen;
    QByteArray upper; // the entry upper-cased, in a buffer that is reused
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArrayView entry = words.entry(i);
        // Every character of an answer takes a letter of its own from the row.
        if (entry.size() > deal.longest)
            continue;
        Letters letters;
        for (const char c : entry)
            letters.add(wordlist::upperLatin1(static_cast<unsigned char>(c)));
        if (!letters.onlyAtoZ) {
            offerOddEntry(entry, rows, deal, codes, values, solution);
            continue;
        }
        const unsigned candidates = candidateRows(entry.size(), letters, deal);
        if (candidates == 0)
            continue;
        upper.resize(entry.size());
        char* const out = upper.data();
        for (qsizetype k = 0; k < entry.size(); ++k)
            out[k] = char(wordlist::upperLatin1(static_cast<unsigned char>(entry[k])));
        if (entry.size() == 7 && !firstSeen(sevensSeen, upper))
            continue;
        offerEntry(QLatin1StringView(upper), letters, candidates, deal, values, solution);
    }
    return solution;
}

} // namespace game
