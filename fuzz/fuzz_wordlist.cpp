// SPDX-License-Identifier: GPL-3.0-or-later
// The input is a words.dat file. The list built from it must split it exactly at each CR LF, and
// its hashed lookup must answer like a plain scan and like a set of the upper-cased entries.
#include "fuzzsupport.h"
#include "wordlist/wordlist.h"
#include "wordscan.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Each input costs at most this many lookups, so a run stays fast on long files; the plain scan
// walks the whole list per query, so it answers only as many as this many entry visits allow.
constexpr int kMaxQueries = 200;
constexpr qsizetype kScanBudget = 20000;

std::u16string utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The lines as a reader of the file sees them: cut at each CR LF, left to right. end is where the
// last one ends.
std::vector<QByteArray> crlfLines(const QByteArray& text, qsizetype& end) {
    std::vector<QByteArray> lines;
    end = 0;
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
        if (text[k] == '\r' && text[k + 1] == '\n') {
            lines.push_back(text.mid(end, k - end));
            end = k + 2;
        }
    }
    return lines;
}

// An upper-cased entry with one change, chosen by pick.
QString changedQuery(QString changed, unsigned pick) {
    const qsizetype at = changed.isEmpty() ? 0 : qsizetype(pick) % changed.size();
    switch (pick % 7) {
    case 0: // a character past Latin-1 whose low byte matches: must not be truncated
        if (!changed.isEmpty())
            changed[at] = QChar(char16_t(0x100 | changed[at].unicode()));
        break;
    case 1: // bit 5 flipped: the hash folds it away, so the compare must catch it
        if (!changed.isEmpty())
            changed[at] = QChar(char16_t(changed[at].unicode() ^ 0x20));
        break;
    case 2:
        changed.chop(1);
        break;
    case 3:
        changed += QChar(u'A' + pick % 26);
        break;
    case 4:
        changed.insert(at, QChar(char16_t(0xD800 + pick)));
        break;
    case 5: // the same text in lower case, as the player typed it
        changed = changed.toLower();
        break;
    default:
        changed += QStringLiteral("\r\n");
        break;
    }
    return changed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const wordlist::WordList words(text);

    qsizetype lineStart = 0;
    const std::vector<QByteArray> lines = crlfLines(text, lineStart);

    FUZZ_CHECK_SHOW(words.size() == qsizetype(lines.size()), "size %lld, CR LF pairs %zu\n",
                    static_cast<long long>(words.size()), lines.size());

    QByteArray rebuilt;
    qsizetype dealable = 0;
    std::set<std::u16string> upperEntries;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArrayView entry = words.entry(i);
        FUZZ_CHECK(entry == lines[std::size_t(i)]);
        FUZZ_CHECK(!entry.contains(QByteArrayView("\r\n")));
        rebuilt += entry;
        rebuilt += "\r\n";

        const QString asText = QString::fromLatin1(words.entry(i));
        FUZZ_CHECK(asText.size() == entry.size());
        for (qsizetype k = 0; k < entry.size(); ++k)
            FUZZ_CHECK(asText[k].unicode() == static_cast<unsigned char>(entry[k]));

        const bool sevenLetters =
            entry.size() == 7 && std::all_of(entry.begin(), entry.end(), isAsciiLetter);
        if (sevenLetters) {
            // In file order, each the entry itself.
            FUZZ_CHECK(dealable < words.dealableCount() && words.dealable(dealable) == entry);
            ++dealable;
        }

        upperEntries.insert(utf16(fuzz::upperLatin1(entry)));
    }
    // Text after the last CR LF belongs to no entry.
    FUZZ_CHECK(rebuilt == text.left(lineStart));
    FUZZ_CHECK(words.dealableCount() == dealable);

    // Queries: entries upper-cased (always present) and as stored (present only when they are
    // their own capitals), each with one change chosen from the input's bytes.
    std::vector<QString> queries = {QString(), QStringLiteral("A"), QString(QChar(0x0141))};
    const qsizetype step = std::max<qsizetype>(1, words.size() / (kMaxQueries / 3));
    for (qsizetype i = 0; i < words.size() && int(queries.size()) < kMaxQueries; i += step) {
        const QString raw = QString::fromLatin1(words.entry(i));
        const QString upper = fuzz::upperLatin1(words.entry(i));
        queries.push_back(upper);
        queries.push_back(raw);

        const unsigned pick = size > 0 ? data[std::size_t(i) % size] : 0u;
        queries.push_back(changedQuery(upper, pick));
    }

    const qsizetype scans =
        std::max<qsizetype>(8, kScanBudget / std::max<qsizetype>(1, words.size()));
    for (std::size_t q = 0; q < queries.size(); ++q) {
        const QString& query = queries[q];
        const bool indexed = words.contains(query);
        const bool inSet = upperEntries.count(utf16(query)) > 0;
        const bool scanned = qsizetype(q) < scans ? wordscan::contains(words, query) : inSet;
        FUZZ_CHECK_SHOW(indexed == inSet && scanned == inSet,
                        "query %s: contains %d, a scan %d, in the set %d\n",
                        fuzz::show(query).c_str(), indexed, scanned, inSet);
    }
    return 0;
}
