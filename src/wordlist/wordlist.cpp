// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting the word list, and hashing its upper-cased entries when it is first searched.
#include "wordlist.h"

#include "latin1.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <mutex>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wordlist {

namespace {

// Clearing bit 5 of every byte maps a Latin-1 small letter and its capital to the same value, so
// an entry hashes like its upper-cased form without being upper-cased first.
constexpr quint64 kFold = 0xDFDFDFDFDFDFDFDFULL;

constexpr quint64 step(quint64 h, quint64 chunk) {
    h ^= (chunk & kFold) * 0x9E3779B97F4A7C15ULL;
    return std::rotl(h, 27) * 0x94D049BB133111EBULL;
}

constexpr quint64 finish(quint64 h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 33);
}

// The length seeds the hash, so that the zero padding of a last partial chunk cannot make two
// words of different lengths look alike.
constexpr quint64 start(qsizetype length) {
    return static_cast<quint64>(length) * 0x9E3779B97F4A7C15ULL;
}

// Hashes the bytes of an entry; end is the end of the whole text, so that a last partial chunk
// can be read in one go when the text goes on past it.
quint64 hashBytes(QByteArrayView bytes, const char* end) {
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    quint64 h = start(left);
    for (; left >= 8; left -= 8, p += 8) {
        quint64 chunk = 0;
        std::memcpy(&chunk, p, 8);
        h = step(h, qFromLittleEndian(chunk));
    }
    if (left > 0) {
        quint64 chunk = 0;
        if (end - p >= 8) {
            std::memcpy(&chunk, p, 8);
            chunk = qFromLittleEndian(chunk) & (~0ULL >> (64 - 8 * left));
        } else {
            for (qsizetype k = 0; k < left; ++k)
                chunk |= quint64(static_cast<unsigned char>(p[k])) << (8 * k);
        }
        h = step(h, chunk);
    }
    return finish(h);
}

// Hashes text the way hashBytes hashes its Latin-1 bytes; false when a character lies outside
// Latin-1, which no entry can hold.
bool hashText(QStringView text, quint64& hash) {
    quint64 h = start(text.size());
    quint64 chunk = 0;
    int filled = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
        chunk |= quint64(c.unicode()) << (8 * filled);
        if (++filled == 8) {
            h = step(h, chunk);
            chunk = 0;
            filled = 0;
        }
    }
    if (filled > 0)
        h = step(h, chunk);
    hash = finish(h);
    return true;
}

// A to Z either case: what upperLatin1 takes to A to Z. Setting bit 5 takes capitals to small
// letters and no other byte into a to z.
constexpr bool isLetter(unsigned char c) {
    return static_cast<unsigned char>((c | 0x20U) - 'a') < 26;
}

// Seven characters, each a letter A to Z once upper-cased: what a board can show.
bool isSevenLetters(QByteArrayView entry) {
    return entry.size() == 7 && std::all_of(entry.begin(), entry.end(), [](char c) {
               return isLetter(static_cast<unsigned char>(c));
           });
}

// std::popcount without the processor's instruction for it, which a build for every x86-64 cannot
// assume, is a call into the compiler's run-time library: this is cheaper inline.
constexpr int bitCount(quint64 x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// Where the carriage returns and line feeds of 64 bytes are: bit k for block[k].
struct LineEnds {
    quint64 returns = 0;
    quint64 feeds = 0;
};

LineEnds lineEnds(const char* block) {
    LineEnds masks;
#if defined(__SSE2__)
    const __m128i returns = _mm_set1_epi8('\r');
    const __m128i feeds = _mm_set1_epi8('\n');
    for (int k = 0; k < 64; k += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + k));
        masks.returns |=
            quint64(static_cast<quint32>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, returns)))) << k;
        masks.feeds |=
            quint64(static_cast<quint32>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feeds)))) << k;
    }
#else
    for (int k = 0; k < 64; ++k) {
        masks.returns |= quint64(block[k] == '\r') << k;
        masks.feeds |= quint64(block[k] == '\n') << k;
    }
#endif
    return masks;
}

// Calls found(ends, at) for each 64 bytes of text from at: bit k of ends set where text[at + k]
// is the line feed of a CR LF. A carriage return that ends one block pairs with a line feed that
// starts the next.
template <typename Found>
void forEachBlockOfLineEnds(const QByteArray& text, Found found) {
    const char* const data = text.constData(); // never null, unlike an empty view's
    const qsizetype size = text.size();
    quint64 returnBefore = 0;
    const auto scan = [&](const char* block, qsizetype at) {
        const LineEnds masks = lineEnds(block);
        const quint64 ends = masks.feeds & ((masks.returns << 1) | returnBefore);
        returnBefore = masks.returns >> 63;
        found(ends, at);
    };
    qsizetype i = 0;
    for (; i + 64 <= size; i += 64)
        scan(data + i, i);
    if (i < size) {
        // The last bytes, padded with bytes that are neither CR nor LF.
        std::array<char, 64> last{};
        std::memcpy(last.data(), data + i, static_cast<std::size_t>(size - i));
        scan(last.data(), i);
    }
}

// What loading needs and no more: how many entries there are, and where those of seven bytes
// start, as calls to seven(start), in file order. The line ends are counted without visiting
// them, and an entry of seven bytes is one whose line end lies nine bytes after the one before
// it.
template <typename Seven>
qsizetype countEntries(const QByteArray& text, Seven seven) {
    qsizetype count = 0;
    quint64 endsBefore = 1ULL << 63; // the text starts as if after a line end
    forEachBlockOfLineEnds(text, [&](quint64 ends, qsizetype at) {
        count += bitCount(ends);
        for (quint64 sevens = ends & ((ends << 9) | (endsBefore >> 55)); sevens != 0;
             sevens &= sevens - 1)
            seven(static_cast<quint32>(at + std::countr_zero(sevens) - 8));
        endsBefore = ends;
    });
    return count;
}

// Calls found(end) with the offset of the line feed that ends each entry, in file order.
template <typename Found>
void forEachEntryEnd(const QByteArray& text, Found found) {
    forEachBlockOfLineEnds(text, [&](quint64 ends, qsizetype at) {
        for (; ends != 0; ends &= ends - 1)
            found(static_cast<quint32>(at + std::countr_zero(ends)));
    });
}

} // namespace

WordList::WordList(QByteArray text)
    : text_(std::move(text)) {
    // One pass: how many entries there are, and where the dealable ones start.
    count_ = countEntries(text_, [this](quint32 start) {
        if (isSevenLetters(QByteArrayView(text_.constData() + start, 7)))
            dealable_.push_back(start);
    });
    if (count_ == 0)
        text_.clear();
}

WordList::WordList(WordList&& other) noexcept
    : text_(std::move(other.text_))
    , count_(std::exchange(other.count_, 0))
    , dealable_(std::exchange(other.dealable_, {}))
    , lazy_(std::move(other.lazy_)) {}

WordList& WordList::operator=(WordList&& other) noexcept {
    // What is moved from is left an empty list, which answers every question without its
    // lazily built parts.
    text_ = std::move(other.text_);
    count_ = std::exchange(other.count_, 0);
    dealable_ = std::exchange(other.dealable_, {});
    lazy_ = std::move(other.lazy_);
    return *this;
}

const std::vector<quint32>& WordList::starts() const {
    std::call_once(lazy_->startsFound, [this] {
        std::vector<quint32>& starts = lazy_->starts;
        starts.reserve(static_cast<std::size_t>(count_) + 1);
        starts.push_back(0);
        forEachEntryEnd(text_, [&starts](quint32 lineFeed) { starts.push_back(lineFeed + 1); });
    });
    return lazy_->starts;
}

const WordList::Index& WordList::index() const {
    // Built by the first lookup, not at start-up: dealing needs only the dealable entries.
    std::call_once(lazy_->indexBuilt, [this] { lazy_->index = buildIndex(); });
    return lazy_->index;
}

WordList::Index WordList::buildIndex() const {
    Index index;
    const qsizetype count = size();
    if (count == 0)
        return index;
    // At most half full, so a miss ends after a probe or two.
    index.slotBits = std::max(3, int(std::bit_width(static_cast<quint64>(count))) + 1);
    index.table.assign(std::size_t{1} << index.slotBits, 0);
    index.indexBits = int(std::bit_width(static_cast<quint64>(count)));
    const quint64 mask = index.table.size() - 1;

    // The table is larger than the caches: hash a few entries ahead and fetch their slots
    // meanwhile, rather than wait for one slot at a time.
    constexpr qsizetype kAhead = 16;
    std::array<quint64, kAhead> ahead{};
    const char* const end = text_.constData() + text_.size();
    const auto hashAhead = [&](qsizetype i) {
        const quint64 hash = hashBytes(entry(i), end);
        __builtin_prefetch(&index.table[hash >> (64 - index.slotBits)], 1);
        ahead[static_cast<std::size_t>(i % kAhead)] = hash;
    };
    for (qsizetype i = 0; i < std::min(kAhead, count); ++i)
        hashAhead(i);
    for (qsizetype i = 0; i < count; ++i) {
        const quint64 hash = ahead[static_cast<std::size_t>(i % kAhead)];
        if (i + kAhead < count)
            hashAhead(i + kAhead);
        const quint32 tag = index.tagOf(hash);
        for (quint64 slot = hash >> (64 - index.slotBits);; slot = (slot + 1) & mask) {
            const quint32 held = index.table[slot];
            if (held == 0) {
                index.table[slot] = static_cast<quint32>(i + 1) | tag;
                break;
            }
            if ((held & ~index.indexMask()) == tag &&
                sameUpperCase((held & index.indexMask()) - 1, i))
                break; // a duplicate once upper-cased answers like the first one
        }
    }
    return index;
}

QByteArrayView WordList::entry(qsizetype i) const {
    const std::vector<quint32>& starts = this->starts();
    const quint32 start = starts[static_cast<std::size_t>(i)];
    const quint32 next = starts[static_cast<std::size_t>(i) + 1];
    return {text_.constData() + start, qsizetype(next - start) - 2};
}

bool WordList::sameUpperCase(qsizetype a, qsizetype b) const {
    const QByteArrayView x = entry(a);
    const QByteArrayView y = entry(b);
    if (x.size() != y.size())
        return false;
    for (qsizetype k = 0; k < x.size(); ++k) {
        if (upperLatin1(static_cast<unsigned char>(x[k])) !=
            upperLatin1(static_cast<unsigned char>(y[k])))
            return false;
    }
    return true;
}

bool WordList::contains(QStringView word) const {
    quint64 hash = 0;
    if (size() == 0 || !hashText(word, hash))
        return false;
    const Index& index = this->index();
    const quint64 mask = index.table.size() - 1;
    const quint32 tag = index.tagOf(hash);
    for (quint64 slot = hash >> (64 - index.slotBits); index.table[slot] != 0;
         slot = (slot + 1) & mask) {
        const quint32 held = index.table[slot];
        if ((held & ~index.indexMask()) != tag)
            continue;
        const QByteArrayView candidate = entry((held & index.indexMask()) - 1);
        if (candidate.size() != word.size())
            continue;
        bool same = true;
        for (qsizetype k = 0; k < word.size() && same; ++k)
            same = upperLatin1(static_cast<unsigned char>(candidate[k])) == word[k].unicode();
        if (same)
            return true;
    }
    return false;
}

} // namespace wordlist
