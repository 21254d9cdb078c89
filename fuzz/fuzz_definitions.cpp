// The input is a definitions.dat file. Every lookup must answer as a plain model does: a map of
// the well-formed lines, the first entry of a word winning, pointers followed a bounded number of
// times. No answer may hold a control character or be longer than a line may be.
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

// The file as a reader should take it: word -> definition or "=" pointer.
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
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const std::size_t tab = l.find('\t');
        if (l.size() > std::size_t(Definitions::kMaxLineBytes) || tab == std::string::npos)
            continue;
        const std::string word = l.substr(0, tab);
        const std::string value = l.substr(tab + 1);
        const bool pointer = !value.empty() && value[0] == '=';
        const bool good =
            pointer ? isWord(value.substr(1))
                    : !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
                          return isShown(static_cast<unsigned char>(c));
                      });
        if (isWord(word) && good)
            entries.emplace(word, value);
    }
    return entries;
}

std::optional<std::string> lookUp(const std::map<std::string, std::string>& entries,
                                  std::string word) {
    for (int hops = 0; hops <= Definitions::kMaxHops; ++hops) {
        const auto it = entries.find(word);
        if (it == entries.end())
            return std::nullopt;
        if (it->second[0] != '=')
            return it->second;
        word = it->second.substr(1);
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
    }
    // And words cut from the input, as a player might type anything.
    FuzzedDataProvider in(data, size);
    for (int i = 0; i < 20 && in.remaining_bytes() > 0; ++i)
        queries.push_back(fuzz::takeString(in, 12));

    for (const QString& query : queries) {
        const std::optional<QString> found = definitions.definition(query);
        // Only words of the letters A to Z, in either case, can be in the file.
        std::optional<std::string> expected;
        std::string lower;
        for (const QChar c : query) {
            const char16_t u = c.unicode();
            lower += (u >= u'A' && u <= u'Z') ? char(u - u'A' + 'a') : u < 0x80 ? char(u) : '?';
        }
        if (isWord(lower))
            expected = lookUp(entries, lower);
        FUZZ_CHECK_SHOW(found.has_value() == expected.has_value() &&
                            (!found || found->toLatin1().toStdString() == *expected),
                        "query %s: found %s, model %s\n", fuzz::show(query).c_str(),
                        found ? fuzz::show(*found).c_str() : "none",
                        expected ? expected->c_str() : "none");
        if (found) {
            FUZZ_CHECK(found->size() <= Definitions::kMaxLineBytes);
            FUZZ_CHECK(std::all_of(found->begin(), found->end(), [](QChar c) {
                return c.unicode() < 0x100 && isShown(static_cast<unsigned char>(c.unicode()));
            }));
        }
    }
    return 0;
}
