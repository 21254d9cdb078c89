// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of a word and its definition.
#include "glosses.h"

namespace game {

// Asks define about each distinct non-empty word, in order, and turns only the answers into lines.
QStringList glossLines(const QStringList& words, const Define& define) {
    QStringList lines;
    QStringList seen;
    for (const QString& word : words) {
        if (word.isEmpty() || seen.contains(word))
            continue;
        // Noted before define is asked, so a repeated word that has no definition is not looked up
        // a second time.
        seen << word;
        const std::optional<wordlist::Definition> definition = define(word);
        if (!definition)
            continue;
        const QString from =
            definition->base.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(definition->base);
        lines << word + from + QStringLiteral(": ") + definition->text;
    }
    return lines;
}

} // namespace game
