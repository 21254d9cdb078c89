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

} // namespace

DealSolution solveDeal(const Rows& rows, const BonusCodes& codes, const TileScores& values,
                       const wordlist::WordList& words) {
    // The letter test upper-cases the row, which can change its length ("ß" becomes "SS").
    std::array<qsizetype, kRows> rowLength{};
    std::array<Letters, kRows> rowLetters;
    qsizetype longest = 0;
    for (int r = 0; r < kRows; ++r) {
        const QString upperRow = rows[r].toUpper();
        rowLength[r] = upperRow.size();
        rowLetters[r] = lettersOf(upperRow);
        longest = std::max(longest, rowLength[r]);
    }

    std::array<Bonus, kRows> bonuses;
    for (int r = 0; r < kRows; ++r)
        bonuses[r] = decodeBonus(codes[r]);

    DealSolution solution;
    // The seven-letter words met so far that have only letters of some row, five bits a letter.
    // A list can hold the same word many times over; a repeat fits the same rows with the same
    // score, and only the first of equal scores counts, so it is passed over at the cost of one
    // look-up.
    QSet<quint64> sevensSeen;
    QByteArray upper; // the entry upper-cased, in a buffer that is reused
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArrayView entry = words.entry(i);
        // Every character of an answer takes a letter of its own from the row.
        if (entry.size() > longest)
            continue;
        Letters letters;
        for (const char c : entry)
            letters.add(wordlist::upperLatin1(static_cast<unsigned char>(c)));
        if (!letters.onlyAtoZ) {
            // Rare enough to take the check's own tests; an entry is always in the list.
            const QString text = QString::fromLatin1(wordlist::upperLatin1(entry));
            for (int r = 0; r < kRows; ++r) {
                if (entry.size() > rowLength[r] || text.contains(u' ') ||
                    !IsWordInQuandrilWord(text, rows[r]))
                    continue;
                const int score = rowScore(text, codes[r], values);
                if (score > solution[r].best.score)
                    solution[r].best = {text, score};
            }
            continue;
        }
        // The rows that have every letter of the entry, if maybe not as many of each.
        unsigned candidates = 0;
        for (int r = 0; r < kRows; ++r) {
            if (entry.size() <= rowLength[r] && !(letters.present & ~rowLetters[r].present))
                candidates |= 1U << r;
        }
        if (candidates == 0)
            continue;
        upper.resize(entry.size());
        char* const out = upper.data();
        for (qsizetype k = 0; k < entry.size(); ++k)
            out[k] = char(wordlist::upperLatin1(static_cast<unsigned char>(entry[k])));
        const bool seven = entry.size() == 7;
        if (seven) {
            quint64 packed = 0;
            for (const char c : upper)
                packed = packed << 5 | quint64(c - 'A');
            const qsizetype seen = sevensSeen.size();
            sevensSeen.insert(packed);
            if (sevensSeen.size() == seen)
                continue;
        }
        const QLatin1StringView answer(upper);
        for (int r = 0; r < kRows; ++r) {
            if (!(candidates & (1U << r)) || !letters.fitsIn(rowLetters[r]))
                continue;
            RowSolution& row = solution[r];
            // A QString only for the few entries that are kept.
            const int score = rowScore(answer, bonuses[r], values);
            if (score > row.best.score)
                row.best = {QString(answer), score};
            if (seven && letters.counts == rowLetters[r].counts)
                row.sevenLetterWords << QString(answer);
        }
    }
    return solution;
}

} // namespace game
