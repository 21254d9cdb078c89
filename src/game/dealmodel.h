// SPDX-License-Identifier: GPL-3.0-or-later
// A deal from the moment it is dealt until it is replaced, as the game window's signals tell it:
// the words its rows were drawn from, which the window does not keep, the deal's last passing
// check, and the best it allows, worked out on a thread of its own from its first check, so that
// no word list is ever too long for the window. Whatever shows or keeps a deal reads it here.
#pragma once

#include "game/board.h"
#include "game/bonus.h"
#include "game/checking.h"
#include "game/lettervalues.h"
#include "game/reveal.h"
#include "game/solver.h"

#include <QList>
#include <QObject>
#include <QThreadPool>

#include <condition_variable>
#include <memory>
#include <mutex>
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

// How a deal ends, as the window tells it.
struct DealEnd {
    int offeredScore = 0; // the final score of the last check that passed
    bool typed = false;   // a box holds a word
    bool closed = false;  // the window closed on it, rather than a new deal replacing it
};

// The answer a check rejected, and why.
struct Rejected {
    int row = 0;
    QString answer;
    Fault fault = Fault::CannotBeFormed;
};

class DealModel final : public QObject {
    Q_OBJECT
public:
    // words is the list the deals are drawn from and judged by; it outlives the model.
    explicit DealModel(const wordlist::WordList& words, QObject* parent = nullptr);
    ~DealModel() override;
    Q_DISABLE_COPY_MOVE(DealModel)

    // What the window tells: a new deal, a check of it, and its end, offering the score of the
    // last check that passed.
    void dealt(const game::DealtBoard& board);
    void checked(const game::CheckResult& result);
    void end(const game::DealEnd& end);

    const DealtBoard& board() const { return board_; }
    // The answers of the deal's last passing check; none before one.
    const std::optional<Rows>& passedAnswers() const { return passed_; }
    // The answer that the deal's last check rejected; none when it passed.
    const std::optional<Rejected>& rejected() const { return rejected_; }
    // The best final score the deal allows; 0 while it is still being worked out.
    int bestTotal();
    // Readies the word list's lookups off the window's thread, so that no first check waits for
    // them, however long the list.
    void prepare();
    // Between the end of a deal and the next one.
    bool ending() const { return ending_; }

signals:
    // The deal is over: told as it ends, or once its best is worked out, whichever is later.
    void finished(const game::FinishedDeal& deal);

private:
    // A deal ended, told once its best is known and every deal before it told.
    struct Ended {
        quint64 deal = 0;
        DealtBoard board;
        std::optional<Rows> passed;
        DealEnd end;
        bool checked = false;
        std::optional<DealSolution> solution;
    };
    // A deal's best as its thread works it out.
    struct Solving {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<DealSolution> solution;
    };
    // The current deal's best, waited for a moment at most: a list of the usual size is solved
    // long before, a huge one is told once it is done.
    const std::optional<DealSolution>& solution();
    void solve();
    void solved(quint64 deal, const DealSolution& solution);
    void tellEnded();

    const wordlist::WordList& words_;
    quint64 deal_ = 0; // counts the deals, so that a late solution is never taken for another's
    DealtBoard board_;
    std::optional<Rows> passed_;
    std::optional<Rejected> rejected_;
    bool checked_ = false; // whether any check, passed or not, was made of this deal
    std::optional<DealSolution> solution_;
    std::shared_ptr<Solving> solving_;
    QList<Ended> ended_; // not yet told, oldest first
    bool ending_ = false;
    QThreadPool solver_; // last, so that its work ends before anything it reads
};

} // namespace game
