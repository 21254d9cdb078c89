// SPDX-License-Identifier: GPL-3.0-or-later
// The input is a definitions.dat file. Every lookup must answer as a plain model does: a map of
// the well-formed lines, the first entry of a word winning, pointers followed a bounded number of
// times, the base shown being the one a line names or else the word last pointed to. No answer may
// hold a control character or be longer than a line may be.
#include "fuzzsupport.h"
#include "wordlist/definitions.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using wordlist::Definitions;
constexpr std::size_t kMaxQueries = 300;

bool isWord(const std::string& text) {
    return !text.empty() && text.size() <= std::size_t(Definitions::kMaxWordBytes) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool isShown(unsigned char c) {
    return c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0);
}

// The file as a reader should take it: word -> definition, "base<TAB>definition" or "="
// pointer.
std::map<std::string, std::string> model(const std::string& text) {
    std::map<std::string, std::string> entries;
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (lines.empty() || lines[0] != std::string(Definitions::kHeader.data(),
                                                 std::size_t(Definitions::kHeader.size())))
        return entries;
    const auto shown = [](const std::string& t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
            return isShown(static_cast<unsigned char>(c));
        });
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const std::size_t tab = l.find('\t');
        if (l.size() > std::size_t(Definitions::kMaxLineBytes) || tab == std::string::npos)
            continue;
        const std::string word = l.substr(0, tab);
        const std::string value = l.substr(tab + 1);
        const std::size_t second = value.find('\t');
        bool good = false;
        if (!value.empty() && value[0] == '=')
            good = isWord(value.substr(1));
        else if (second != std::string::npos)
            good = isWord(value.substr(0, second)) && shown(value.substr(second + 1));
        else
            good = shown(value);
        if (isWord(word) && good)
            entries.emplace(word, value);
    }
    return entries;
}

// The base shown (empty for none) and the definition.
using Found = std::pair<std::string, std::string>;

std::optional<Found> lookUp(const std::map<std::string, std::string>& entries,
                            const std::string& asked) {
    std::string word = asked;
    std::string base;
    for (int hops = 0; hops <= Definitions::kMaxHops; ++hops) {
        const auto it = entries.find(word);
        if (it == entries.end())
            return std::nullopt;
        const std::string& value = it->second;
        if (value[0] == '=') {
            word = base = value.substr(1);
            continue;
        }
        const std::size_t tab = value.find('\t');
        if (tab != std::string::npos)
            base = value.substr(0, tab);
        return Found{base == asked ? std::string() : base,
                     tab == std::string::npos ? value : value.substr(tab + 1)};
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Definitions definitions =
        Definitions::parse(QByteArray(text.data(), qsizetype(text.size())));
    const std::map<std::string, std::string> entries = model(text);
    FUZZ_CHECK(definitions.size() == qsizetype(entries.size()));

    // Every word the model holds, in capitals, and each pointer's target.
    std::vector<QString> queries = {QString(), QStringLiteral("A"), QString(QChar(0x0141))};
    for (const auto& [word, value] : entries) {
        if (queries.size() >= kMaxQueries)
            break;
        queries.push_back(QString::fromLatin1(word).toUpper());
        if (value[0] == '=')
            queries.push_back(QString::fromLatin1(value.substr(1)));
        else if (const std::size_t tab = value.find('\t'); tab != std::string::npos)
            queries.push_back(QString::fromLatin1(value.substr(0, tab)));
    }
    // And words cut from the input, as a player might type anything.
    FuzzedDataProvider in(data, size);
    for (int i = 0; i < 20 && in.remaining_bytes() > 0; ++i)
        queries.push_back(fuzz::takeString(in, 12));

    for (const QString& query : queries) {
        const std::optional<wordlist::Definition> found = definitions.definition(query);
        // Only words of the letters A to Z, in either case, can be in the file.
        std::optional<Found> expected;
        std::string lower;
        for (const QChar c : query) {
            const char16_t u = c.unicode();
            lower += (u >= u'A' && u <= u'Z') ? char(u - u'A' + 'a') : u < 0x80 ? char(u) : '?';
        }
        if (isWord(lower))
            expected = lookUp(entries, lower);
        FUZZ_CHECK_SHOW(found.has_value() == expected.has_value() &&
                            (!found || (found->base.toLatin1().toStdString() == expected->first &&
                                        found->text.toLatin1().toStdString() == expected->second)),
                        "query %s: found %s, model %s\n", fuzz::show(query).c_str(),
                        found ? fuzz::show(found->base + u'|' + found->text).c_str() : "none",
                        expected ? (expected->first + '|' + expected->second).c_str() : "none");
        if (found) {
            FUZZ_CHECK(found->text.size() + found->base.size() <= Definitions::kMaxLineBytes);
            FUZZ_CHECK(std::all_of(found->text.begin(), found->text.end(), [](QChar c) {
                return c.unicode() < 0x100 && isShown(static_cast<unsigned char>(c.unicode()));
            }));
        }
    }
    return 0;
}
