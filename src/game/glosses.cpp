// Lines of a word and its definition.
#include "glosses.h"

namespace game {

QStringList glossLines(const QStringList& words, const Define& define) {
    QStringList lines;
    QStringList seen;
    for (const QString& word : words) {
        if (word.isEmpty() || seen.contains(word))
            continue;
        seen << word;
        if (const std::optional<QString> definition = define(word))
            lines << word + QStringLiteral(": ") + *definition;
    }
    return lines;
}

} // namespace game
