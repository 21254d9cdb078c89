// Finding each row's best answer in one pass over the word list.
#include "solver.h"

#include "game/checking.h"
#include "game/scoring.h"
#include "wordlist/latin1.h"
#include "wordlist/wordlist.h"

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

BestAnswer bestAnswer(const QString& row, const BonusCode& code, const TileScores& values,
                      const wordlist::WordList& words) {
    Rows rows;
    BonusCodes codes;
    rows[0] = row;
    codes[0] = code;
    return solveDeal(rows, codes, values, words)[0].best;
}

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

    DealSolution solution;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArrayView entry = words.entry(i);
        // Every character of an answer takes a letter of its own from the row.
        if (entry.size() > longest)
            continue;
        Letters letters;
        for (const char c : entry)
            letters.add(wordlist::upperLatin1(static_cast<unsigned char>(c)));
        QString upper; // made only for the few entries that fit a row
        for (int r = 0; r < kRows; ++r) {
            if (entry.size() > rowLength[r])
                continue;
            if (letters.onlyAtoZ) {
                if (!letters.fitsIn(rowLetters[r]))
                    continue;
                if (upper.isNull())
                    upper = QString::fromLatin1(wordlist::upperLatin1(entry));
            } else {
                // Rare enough to take the check's own tests; an entry is always in the list.
                if (upper.isNull())
                    upper = QString::fromLatin1(wordlist::upperLatin1(entry));
                if (upper.contains(u' ') || !IsWordInQuandrilWord(upper, rows[r]))
                    continue;
            }
            RowSolution& row = solution[r];
            const int score = rowScore(upper, codes[r], values);
            if (score > row.best.score)
                row.best = {upper, score};
            if (letters.onlyAtoZ && entry.size() == 7 && letters.counts == rowLetters[r].counts &&
                !row.sevenLetterWords.contains(upper))
                row.sevenLetterWords << upper;
        }
    }
    return solution;
}

} // namespace game
