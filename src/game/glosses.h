// Short definitions beside the words the game shows once a deal or a check is over.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace game {

// A word's short definition, if there is one.
using Define = std::function<std::optional<QString>(QStringView word)>;

// "THAWING: the process whereby heat changes something from a solid to a liquid": a line for each
// of words that define explains, each word once, in the order given.
QStringList glossLines(const QStringList& words, const Define& define);

} // namespace game
