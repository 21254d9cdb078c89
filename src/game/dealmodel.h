// SPDX-License-Identifier: GPL-3.0-or-later
// A deal from the moment it is dealt until it is replaced, as the game window's signals tell it:
// the words its rows were drawn from, which the window does not keep, the deal's last passing
// check, and the best it allows, solved the first time anything asks. Whatever shows or keeps a
// deal reads it here.
#pragma once

#include "game/board.h"
#include "game/bonus.h"
#include "game/checking.h"
#include "game/lettervalues.h"
#include "game/reveal.h"
#include "game/solver.h"

#include <QObject>

#include <optional>
#include <utility>

namespace wordlist {
class WordList;
}

namespace game {

// A deal as the window has just dealt it.
struct DealtBoard {
    Rows words;   // upper-cased, as drawn
    Rows letters; // the rows as shuffled onto the tiles
    BonusCodes codes;
    TileScores values{};
};

class DealModel final : public QObject {
    Q_OBJECT
public:
    // words is the list the deals are drawn from and judged by; it outlives the model.
    explicit DealModel(const wordlist::WordList& words, QObject* parent = nullptr);

    // What the window tells: a new deal, a check of it, and its end, offering the score of the
    // last check that passed.
    void dealt(const game::DealtBoard& board);
    void checked(const game::CheckResult& result);
    void end(int offeredScore);

    const DealtBoard& board() const { return board_; }
    // The answers of the deal's last passing check; none before one.
    const std::optional<Rows>& passedAnswers() const { return passed_; }
    // The row and the answer that the deal's last check rejected; none when it passed.
    const std::optional<std::pair<int, QString>>& rejected() const { return rejected_; }
    // The best final score the deal allows.
    int bestTotal();

signals:
    // The deal is over, and about to be replaced.
    void finished(const game::FinishedDeal& deal);

private:
    const DealSolution& solution();

    const wordlist::WordList& words_;
    DealtBoard board_;
    std::optional<Rows> passed_;
    std::optional<std::pair<int, QString>> rejected_;
    std::optional<DealSolution> solution_;
};

} // namespace game
