// SPDX-License-Identifier: GPL-3.0-or-later
// The fakes' less obvious parts.
#include "fakes.h"

#include "game/bonus.h"

namespace fakes {

// Ends every entry with CR LF, the last one too, since WordList drops whatever follows the last
// line end: {"AB", "C"} becomes "AB\r\nC\r\n", two entries.
wordlist::WordList wordList(const QByteArrayList& entries) {
    QByteArray file;
    for (const QByteArray& entry : entries)
        file += entry + "\r\n";
    return wordlist::WordList(file);
}

// Scripted draws go out first, in the order they were added; once they run out the fallback
// generator answers. Both kinds count in drawn_.
double ScriptedRandom::next() {
    ++drawn_;
    if (draws_.empty())
        return fallback_.generateDouble();
    const double r = draws_.front();
    draws_.pop_front();
    return r;
}

// Queues draws in a fixed order that the deal under test has to follow: for each word its pick and
// then seven picks in rising order, and only after all five words the bonus codes.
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
        const int band = bonus.target == game::Bonus::Target::None ? 0
                         : letter                                  ? (bonus.factor == 2 ? 400 : 600)
                                  : (bonus.factor == 2 ? 700 : 900);
        script({pick(band, 1000)});
        // Only a letter bonus takes this second draw. Positions count from 1 and picks from 0, so
        // position 3 scripts pick(2, 7).
        if (letter)
            script({pick(bonus.position - 1, 7)});
    }
}

void MemoryFiles::holds(const QByteArray& text) {
    status_ = {platform::FileStatus::Regular, text.size(), {}};
    bytes = text;
}

platform::FileRead MemoryFiles::readAll(const QString& /*path*/, qint64 maxBytes) const {
    ++reads;
    // Runs before the error and the bytes are looked at, so what the hook changes in them shows in
    // this very read.
    if (beforeRead)
        beforeRead();
    if (!readError.isEmpty())
        return {{}, readError};
    if (bytes.size() > maxBytes)
        return {{}, QStringLiteral("too large")};
    return {bytes, {}};
}

platform::Settings MemoryStorage::settings() {
    platform::Settings settings = stored;
    // Replays unsaved changes on a copy, so a reader sees them even while saving fails.
    for (const platform::SettingsChange& change : std::as_const(pending_))
        change(settings);
    return settings;
}

void MemoryStorage::change(const platform::SettingsChange& change) {
    pending_ << change;
    save();
}

void MemoryStorage::save() {
    if (!settingsCause.isEmpty()) {
        // Only the first of a run of failures is announced; the changes stay pending for a later
        // save.
        if (!std::exchange(settingsFailing_, true))
            emit failed({platform::Failure::SettingsFile,
                         platform::Failure::NotSaved,
                         folder,
                         settingsCause,
                         {}});
        return;
    }
    platform::Settings after = stored;
    bool copy = false;
    // change(after) stands left of the || so that each change is applied even once copy is true.
    for (const platform::SettingsChange& change : std::as_const(pending_))
        copy = change(after) || copy;
    pending_.clear();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (stored.value(it.key(), QStringLiteral("\x01")) != it.value())
            writes << it.key() + QLatin1Char('=') + it.value();
    }
    // Compared before stored is replaced; one save adds at most one copy.
    copiesKept += copy && after != stored;
    stored = after;
    if (std::exchange(settingsFailing_, false))
        emit recovered(platform::Failure::SettingsFile);
}

void MemoryStorage::record(const record::RecordedDeal& deal) {
    deals << deal;
    if (!recordCause.isEmpty()) {
        ++unsavedDeals_;
        if (!std::exchange(recordFailing_, true))
            emit failed({platform::Failure::RecordFile,
                         platform::Failure::NotSaved,
                         folder,
                         recordCause,
                         {}});
    }
    tell(true);
}

void MemoryStorage::readRecord() {
    ++recordReads;
    tell(false);
}

void MemoryStorage::retry() {
    save();
    if (recordCause.isEmpty() && std::exchange(recordFailing_, false)) {
        unsavedDeals_ = 0;
        emit recovered(platform::Failure::RecordFile);
    }
}

void MemoryStorage::tell(bool evenWhenEmpty) {
    QList<record::PlayedDeal> played;
    for (const record::RecordedDeal& deal : std::as_const(deals))
        played << record::playedDeal(deal);
    const record::Record built = record::buildRecord(played, clock_.now().date());
    // Queued, so recordRead comes from the event loop after the caller has returned, with the
    // record as built now.
    if (evenWhenEmpty || built.deals > 0)
        QMetaObject::invokeMethod(
            this, [this, built] { emit recordRead(built); }, Qt::QueuedConnection);
}

} // namespace fakes
