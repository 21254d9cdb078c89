// The word list: entries in file order, and a lookup index of their upper-cased forms.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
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

    qsizetype size() const { return starts_.empty() ? 0 : qsizetype(starts_.size()) - 1; }
    QByteArrayView entry(qsizetype i) const;
    // An entry as text, each byte one Latin-1 character.
    QString entryText(qsizetype i) const { return QString::fromLatin1(entry(i)); }

    // Whether some entry, upper-cased, equals word exactly. Constant time, no allocation.
    bool contains(QStringView word) const;

    // Seven characters, each a letter A to Z once upper-cased: the only entries a board can show.
    bool isDealable(qsizetype i) const;
    qsizetype dealableCount() const { return qsizetype(dealable_.size()); }
    // The index of the k-th dealable entry, in file order: a deal draws k directly, so it costs
    // the same however few of the entries can be dealt.
    qsizetype dealableEntry(qsizetype k) const { return dealable_[static_cast<std::size_t>(k)]; }

private:
    bool sameUpperCase(qsizetype a, qsizetype b) const;
    // A slot holds an entry's index + 1 in its low bits and, in the bits the index leaves
    // free, a few bits of the entry's hash: a probe that passes other entries rarely needs to
    // read their text.
    quint32 indexMask() const { return indexBits_ >= 32 ? ~0U : (1U << indexBits_) - 1; }
    quint32 tagOf(quint64 hash) const { return static_cast<quint32>(hash) & ~indexMask(); }

    QByteArray text_;
    std::vector<quint32> starts_; // start of every entry, then one past the last line end
    std::vector<quint32> slots_;  // open addressing over distinct upper-cased entries
    int slotBits_ = 0;
    int indexBits_ = 0;
    std::vector<quint32> dealable_;
};

// The plain scan that upper-cases every entry in turn: the meaning of contains(), kept for
// checking the index against it.
bool containsByScan(const WordList& words, QStringView word);

} // namespace wordlist
