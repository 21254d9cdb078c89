// SPDX-License-Identifier: GPL-3.0-or-later
// The fakes' less obvious parts.
#include "fakes.h"

#include "game/bonus.h"

namespace fakes {

// An entry that itself contains CR LF comes out as several, and an empty list gives a word list of
// size 0.
wordlist::WordList wordList(const QByteArrayList& entries) {
    QByteArray file;
    for (const QByteArray& entry : entries)
        file += entry + "\r\n";
    return wordlist::WordList(file);
}

// Draws from the fallback generator count in drawn_ too, so it can exceed the number scripted.
double ScriptedRandom::next() {
    ++drawn_;
    if (draws_.empty())
        return fallback_.generateDouble();
    const double r = draws_.front();
    draws_.pop_front();
    return r;
}

// Queues all five rows' words and letters before the first bonus code, since draws are played back
// strictly in order.
void ScriptedRandom::scriptDeal(const std::array<int, 5>& words, int dealable,
                                const std::array<QString, 5>& codes) {
    for (const int word : words) {
        script({pick(word, dealable)});
        for (int p = 0; p < 7; ++p)
            script({pick(p, 7)});
    }
    for (const QString& code : codes) {
        // The lowest draw of the code's band: none, DL, TL, DW, TW.
        const game::Bonus bonus = game::decodeBonus(game::BonusCode(code));
        const bool letter = bonus.target == game::Bonus::Target::Letter;
        // For example, a word bonus of factor 2 gives band 700, so the draw is 700.5 / 1000 =
        // 0.7005.
        const int band = bonus.target == game::Bonus::Target::None ? 0
                         : letter                                  ? (bonus.factor == 2 ? 400 : 600)
                                  : (bonus.factor == 2 ? 700 : 900);
        script({pick(band, 1000)});
        // Positions count from 1 and draws from 0: position 3 queues 2.5 / 7. Other codes queue no
        // second draw, or every later one would shift.
        if (letter)
            script({pick(bonus.position - 1, 7)});
    }
}

void MemoryFiles::holds(const QByteArray& text) {
    status_ = {platform::FileStatus::Regular, text.size(), {}};
    bytes = text;
}

// The read is counted before the hook runs, so failed and held-up reads show in reads as well.
platform::FileRead MemoryFiles::readAll(const QString& /*path*/, qint64 maxBytes) const {
    ++reads;
    if (beforeRead)
        beforeRead();
    if (!readError.isEmpty())
        return {{}, readError};
    if (bytes.size() > maxBytes)
        return {{}, QStringLiteral("too large")};
    return {bytes, {}};
}

void MemoryStore::setValue(const QString& key, const QString& value) {
    values.insert(key, value);
    writes << key + QLatin1Char('=') + value;
    dirty_ = true;
}

void MemoryStore::begin() {
    ++transactions;
    ++openRounds;
    dirty_ = false;
}

// A requested copy counts only if the round wrote something, and the request lapses either way.
// With failWrites set, a round without writes still succeeds.
bool MemoryStore::commit() {
    if (openRounds == 0)
        ++strayCommits;
    else
        --openRounds;
    copiesKept += copyDue_ && dirty_;
    copyDue_ = false;
    return !(failWrites && dirty_);
}

} // namespace fakes
