// Dealing: five random seven-letter words, upper-cased and shuffled into the board's rows.
#pragma once

#include <QString>

#include <array>

namespace platform {
class Random;
}
namespace wordlist {
class WordList;
}

namespace game {

inline constexpr int kRows = 5;
inline constexpr int kColumns = 7;
inline constexpr int kTiles = kRows * kColumns;

using Rows = std::array<QString, kRows>;

// A random order of the characters of sIn; every order equally likely.
QString ShuffleWord(const QString& sIn, platform::Random& random);

// One upper-cased, shuffled dealable entry per row, drawn independently. Rows stay empty when the
// list has nothing dealable, rather than drawing for ever.
Rows SelectWords(const wordlist::WordList& words, platform::Random& random);

} // namespace game
