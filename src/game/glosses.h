// SPDX-License-Identifier: GPL-3.0-or-later
// Short definitions beside the words the game shows once a deal or a check is over.
#pragma once

#include "wordlist/definitions.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace game {

// A word's short definition, if there is one.
using Define = std::function<std::optional<wordlist::Definition>(QStringView word)>;

// "GALLANT: unflinching in battle or action", and for a word defined through the word it comes
// from "AWARDED (award): give, especially as an honor or reward": a line for each of words that
// define explains, each word once, in the order given.
QStringList glossLines(const QStringList& words, const Define& define);

} // namespace game
