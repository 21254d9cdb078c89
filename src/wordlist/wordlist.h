// SPDX-License-Identifier: GPL-3.0-or-later
// The word list: entries in file order, and a lookup index of their upper-cased forms. Loading
// does only what a first deal needs: the count of entries and where the dealable ones are. Where
// every entry starts, and the index, are worked out the first time something asks for them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace wordlist {

class WordList {
public:
    // Far above any real word list (the shipped one is under 1 MB); a larger file is refused
    // before it is read rather than filling memory. Entries are addressed by 32-bit offsets,
    // which this keeps well in range.
    static constexpr qint64 kMaxBytes = 256LL * 1024 * 1024;

    WordList() = default;
    // Splits the text at every CR LF, left to right; the piece after the last CR LF is dropped.
    // Entries keep their bytes exactly: no trimming, no case change, empty ones included.
    explicit WordList(QByteArray text);
    // Moved, never copied: a list can be a quarter of a gigabyte.
    Q_DISABLE_COPY(WordList)
    WordList(WordList&& other) noexcept;
    WordList& operator=(WordList&& other) noexcept;
    ~WordList() = default;

    qsizetype size() const { return count_; }
    QByteArrayView entry(qsizetype i) const;

    // Whether some entry, upper-cased, equals word exactly. Constant time and no allocation,
    // once the first call has built the index; safe to call from several threads at once.
    bool contains(QStringView word) const;
    // Builds the index now, as the first lookup otherwise would.
    void prepareLookups() const { index(); }

    // The entries of seven characters, each a letter A to Z once upper-cased: the only entries a
    // board can show.
    qsizetype dealableCount() const { return qsizetype(dealable_.size()); }
    // The k-th dealable entry, in file order: a deal draws k directly, so it costs the same
    // however few of the entries can be dealt.
    QByteArrayView dealable(qsizetype k) const {
        return {text_.constData() + dealable_[static_cast<std::size_t>(k)], 7};
    }

private:
    // Open addressing over the distinct upper-cased entries. A slot holds an entry's index + 1
    // in its low bits and, in the bits the index leaves free, a few bits of the entry's hash: a
    // probe that passes other entries rarely needs to read their text.
    struct Index {
        std::vector<quint32> table;
        int slotBits = 0;
        int indexBits = 0;
        quint32 indexMask() const { return indexBits >= 32 ? ~0U : (1U << indexBits) - 1; }
        quint32 tagOf(quint64 hash) const { return static_cast<quint32>(hash) & ~indexMask(); }
    };
    // Built on first use, each exactly once whichever thread asks first (call_once); read only
    // from then on. On the heap, so that the list can still be moved.
    struct Lazy {
        std::once_flag startsFound;
        std::vector<quint32> starts; // start of every entry, then one past the last line end
        std::once_flag indexBuilt;
        Index index;
    };

    const std::vector<quint32>& starts() const;
    const Index& index() const;
    Index buildIndex() const;
    bool sameUpperCase(qsizetype a, qsizetype b) const;

    QByteArray text_;
    qsizetype count_ = 0;
    std::vector<quint32> dealable_; // where each entry a board can be dealt from starts
    std::unique_ptr<Lazy> lazy_ = std::make_unique<Lazy>();
};

} // namespace wordlist
