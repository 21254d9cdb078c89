// SPDX-License-Identifier: GPL-3.0-or-later
// Reading definitions.dat: every line checked on its own, every lookup bounded.
#include "definitions.h"

#include "platform/filesystem.h"

#include <QDir>

#include <algorithm>

namespace wordlist {

namespace {

// Turns the bytes of a definitions file into a sorted index and answers lookups from it. parse()
// checks each line and keeps only offsets into the text it owns; find() searches those by halves,
// and definition() folds the word to small letters, follows "=" pointers and copies the result
// out. DefinitionsOnDemand runs the load on its own thread at the first want(), and publishes the
// result through an atomic flag, before which definition() returns nothing.
bool isWord(QByteArrayView text) {
    return !text.isEmpty() && text.size() <= Definitions::kMaxWordBytes &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Printable Latin-1: no control character can reach a label or a screen reader.
bool isPrintable(QByteArrayView text) {
    // char may be signed, so the bytes from 0x80 up are compared as unsigned. A tab is refused
    // too, which leaves a value at most the one tab that isValue() splits at.
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0);
    });
}

// Accepts the three shapes "=award", "award", a tab and a text, or a text alone. The "=" is tested
// first, so a plain definition cannot begin with one. Whether the word pointed to exists is left
// to the lookup.
bool isValue(QByteArrayView value) {
    if (value.startsWith('='))
        return isWord(value.sliced(1));
    const qsizetype tab = value.indexOf('\t');
    if (tab >= 0) {
        const QByteArrayView text = value.sliced(tab + 1);
        return isWord(value.first(tab)) && !text.isEmpty() && isPrintable(text);
    }
    return !value.isEmpty() && isPrintable(value);
}

// The word as the file spells it (a-z), or nothing for a word the file cannot hold.
std::optional<QByteArray> fileSpelling(QStringView word) {
    if (word.isEmpty() || word.size() > Definitions::kMaxWordBytes)
        return std::nullopt;
    // Left unfilled because the loop writes each byte or gives the whole word up.
    QByteArray spelling(word.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        if (c >= u'A' && c <= u'Z')
            spelling[i] = static_cast<char>(c - u'A' + 'a');
        else if (c >= u'a' && c <= u'z')
            spelling[i] = static_cast<char>(c);
        else
            return std::nullopt;
    }
    return spelling;
}

} // namespace

Definitions Definitions::parse(QByteArray text) {
    Definitions parsed;
    // Checked before any offset is taken, since the casts to quint32 below rely on it.
    if (text.size() > kMaxBytes)
        return parsed;
    const QByteArrayView all(text);
    // Only whole lines count: a file cut short loses its last, unfinished line.
    const qsizetype lastEnd = all.lastIndexOf('\n');
    if (lastEnd < 0)
        return parsed;

    qsizetype start = 0;
    bool header = true;
    bool sorted = true;
    std::vector<Entry> entries;
    // Up to the last LF, so the search for a line's end always finds one and end is never -1.
    while (start <= lastEnd) {
        const qsizetype end = all.indexOf('\n', start);
        qsizetype stop = end;
        if (stop > start && all[stop - 1] == '\r')
            --stop;
        const QByteArrayView line = all.sliced(start, stop - start);
        const qsizetype lineStart = start;
        start = end + 1;
        if (header) {
            if (line != kHeader)
                return parsed;
            header = false;
            continue;
        }
        // Measured without the line end, as the CR is already off.
        if (line.size() > kMaxLineBytes)
            continue;
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0 || !isWord(line.first(tab)) || !isValue(line.sliced(tab + 1)))
            continue;
        // If the header ends in a lone LF, the next line starts at 23; were it "cat", a tab and
        // "an animal", the entry would be 23, 26, 36, and valueOf() would take 9 bytes from 27.
        const Entry entry{quint32(lineStart), quint32(lineStart + tab), quint32(stop)};
        if (!entries.empty()) {
            const Entry& last = entries.back();
            const QByteArrayView lastWord = all.sliced(last.start, last.tab - last.start);
            // Strictly less, so a repeated word also counts as unsorted and goes through the
            // removal of duplicates below.
            sorted = sorted && lastWord < line.first(tab);
        }
        entries.push_back(entry);
    }

    // Moved before the sort, since wordOf() reads the words out of text_.
    parsed.text_ = std::move(text);
    if (!sorted) {
        // Stable, so that of two entries for a word the earlier one is kept.
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            return parsed.wordOf(a) < parsed.wordOf(b);
        });
        // Needs equal words side by side, which the sort has seen to, and keeps the first of each
        // run.
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [&](const Entry& a, const Entry& b) {
                                      return parsed.wordOf(a) == parsed.wordOf(b);
                                  }),
                      entries.end());
    }
    parsed.entries_ = std::move(entries);
    return parsed;
}

QByteArrayView Definitions::wordOf(const Entry& e) const {
    return QByteArrayView(text_).sliced(e.start, e.tab - e.start);
}

QByteArrayView Definitions::valueOf(const Entry& e) const {
    return QByteArrayView(text_).sliced(e.tab + 1, e.end - e.tab - 1);
}

std::optional<QByteArrayView> Definitions::find(QByteArrayView word) const {
    // Gives the first entry not below word, which for an absent word is its neighbour or the end;
    // hence the test that follows. It depends on parse() leaving the entries in this same byte
    // order.
    const auto it =
        std::lower_bound(entries_.begin(), entries_.end(), word,
                         [&](const Entry& e, QByteArrayView w) { return wordOf(e) < w; });
    if (it == entries_.end() || wordOf(*it) != word)
        return std::nullopt;
    return valueOf(*it);
}

std::optional<Definition> Definitions::definition(QStringView word) const {
    const std::optional<QByteArray> spelling = fileSpelling(word);
    if (!spelling)
        return std::nullopt;
    QByteArrayView base;
    std::optional<QByteArrayView> value = find(*spelling);
    // If "awards" holds "=award" and "award" holds "a prize", one hop gives base "award" and text
    // "a prize". Four pointers are followed and a fifth ends the lookup, so a word pointing to
    // itself stops there too.
    for (int hops = 0; value && value->startsWith('='); ++hops) {
        if (hops == kMaxHops)
            return std::nullopt;
        base = value->sliced(1);
        value = find(base);
    }
    // Either the word has no line or a pointer named one that has none.
    if (!value)
        return std::nullopt;
    const qsizetype tab = value->indexOf('\t');
    // A base named on the line reached replaces the word that pointed there.
    if (tab >= 0) {
        base = value->first(tab);
        *value = value->sliced(tab + 1);
    }
    // A line naming the word itself as its base says no more than one without.
    if (base == *spelling)
        base = {};
    // Copied into strings, so the result does not depend on text_ staying alive.
    return Definition{QString::fromLatin1(base), QString::fromLatin1(*value)};
}

QString definitionsPath(const platform::FileSystem& files) {
    return QDir::toNativeSeparators(files.programDirectory() + QStringLiteral("/definitions.dat"));
}

Definitions loadDefinitions(const platform::FileSystem& files, const QString& path) {
    const platform::FileStatus status = files.status(path);
    if (status.kind != platform::FileStatus::Regular || status.size > Definitions::kMaxBytes)
        return {};
    // The limit is given to the read as well, as a file can grow after its status was taken.
    platform::FileRead read = files.readAll(path, Definitions::kMaxBytes);
    if (!read.error.isEmpty())
        return {};
    return Definitions::parse(std::move(read.bytes));
}

DefinitionsOnDemand::DefinitionsOnDemand(const platform::FileSystem& files, QString path,
                                         QObject* parent)
    : QObject(parent)
    , files_(files)
    , path_(std::move(path)) {}

// The reader uses this object's members, and destroying a std::thread that is still joinable ends
// the program. It is not joinable if want() was never called.
DefinitionsOnDemand::~DefinitionsOnDemand() {
    if (reader_.joinable())
        reader_.join();
}

void DefinitionsOnDemand::want() {
    // However many calls come, even at once from several threads, one reader is started.
    std::call_once(started_, [this] {
        reader_ = std::thread([this] {
            definitions_ = loadDefinitions(files_, path_);
            // Set after definitions_ is complete; the release pairs with the acquire in
            // definition(), so whoever sees true also sees the whole index.
            read_.store(true, std::memory_order_release);
            // Told on this object's own thread; a reading still under way when it goes holds
            // up only its end, which waits for it.
            QMetaObject::invokeMethod(this, &DefinitionsOnDemand::ready, Qt::QueuedConnection);
        });
    });
}

std::optional<Definition> DefinitionsOnDemand::definition(QStringView word) {
    want();
    // Until the flag is set the reader may be writing definitions_, so it must not be touched, not
    // even to ask whether it is empty.
    if (!read_.load(std::memory_order_acquire))
        return std::nullopt;
    return definitions_.definition(word);
}

} // namespace wordlist
