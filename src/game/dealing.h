// SPDX-License-Identifier: GPL-3.0-or-later
// Dealing: five random seven-letter words, upper-cased and shuffled into the board's rows.
#pragma once

#include "game/board.h"

#include <QString>

namespace platform {
class Random;
}
namespace wordlist {
class WordList;
}

namespace game {

// A random order of the characters of sIn; every order equally likely.
QString ShuffleWord(const QString& sIn, platform::Random& random);

// A deal: the seven-letter word drawn for each row, upper-cased, and its letters as shuffled
// onto the row's tiles.
struct Deal {
    Rows words;
    Rows letters;
};

// One dealable entry per row, drawn independently. Rows stay empty when the list has nothing
// dealable, rather than drawing for ever.
Deal dealRows(const wordlist::WordList& words, platform::Random& random);

} // namespace game
