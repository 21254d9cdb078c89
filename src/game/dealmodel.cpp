// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping what a deal leaves behind between the window's signals.
#include "dealmodel.h"

#include "game/reveal.h"
#include "wordlist/wordlist.h"

namespace game {

namespace {

// Far longer than the shipped list takes to solve, short enough that the window never seems slow.
constexpr int kSolutionWaitMs = 40;

} // namespace

DealModel::DealModel(const wordlist::WordList& words, QObject* parent)
    : QObject(parent)
    , words_(words) {
    solver_.setMaxThreadCount(1); // deals are solved in the order they come
}

DealModel::~DealModel() {
    // Work still queued is dropped first, so the wait below covers only the job already running,
    // which reads words_ and posts back to this object.
    solver_.clear();
    solver_.waitForDone();
}

// A solve of the previous deal may still be running. It works on its own copies, so letting go of
// solving_ here does not disturb it.
void DealModel::dealt(const DealtBoard& board) {
    board_ = board;
    passed_.reset();
    rejected_.reset();
    checked_ = false;
    solution_.reset();
    solving_.reset();
    ending_ = false;
    ++deal_;
}

void DealModel::prepare() {
    solver_.start([this] { words_.prepareLookups(); });
}

void DealModel::solve() {
    // Begun when first wanted, which a start-up never does.
    if (solving_)
        return;
    // Shared with the worker, so the block outlives a dealt() that resets solving_ mid-solve.
    solving_ = std::make_shared<Solving>();
    solver_.start([this, deal = deal_, board = board_, solving = solving_] {
        const DealSolution solution = solveDeal(board.letters, board.codes, board.values, words_);
        {
            const std::lock_guard lock(solving->mutex);
            solving->solution = solution;
        }
        solving->done.notify_all();
        // Queued to this object's thread, so solution_ and ended_ are touched there alone and need
        // no lock.
        QMetaObject::invokeMethod(
            this, [this, deal, solution] { solved(deal, solution); }, Qt::QueuedConnection);
    });
}

void DealModel::checked(const CheckResult& result) {
    solve();
    checked_ = true;
    // A failed check scores nothing: the last one that passed still stands.
    if (result.passed())
        passed_ = result.answers;
    rejected_.reset();
    if (const auto& failure = result.failure)
        rejected_ = Rejected{failure->row, result.answers[static_cast<std::size_t>(failure->row)],
                             failure->fault};
}

void DealModel::end(const DealEnd& end) {
    ending_ = true;
    // solution() starts the solve if no check did, and may leave the entry without a best;
    // solved() fills it in later.
    ended_.append({deal_, board_, passed_, end, checked_, solution()});
    tellEnded();
}

const std::optional<DealSolution>& DealModel::solution() {
    solve();
    if (!solution_) {
        std::unique_lock lock(solving_->mutex);
        // The single solver thread may still be busy with the lookups or an earlier deal. On a
        // timeout the result stays empty, and the next call waits again.
        solving_->done.wait_for(lock, std::chrono::milliseconds(kSolutionWaitMs),
                                [this] { return solving_->solution.has_value(); });
        solution_ = solving_->solution;
    }
    return solution_;
}

void DealModel::solved(quint64 deal, const DealSolution& solution) {
    if (deal == deal_)
        solution_ = solution;
    // If deal 3 is solved while deal 4 is on the board, only deal 3's entry here is filled.
    for (Ended& ended : ended_) {
        if (ended.deal == deal)
            ended.solution = solution;
    }
    tellEnded();
}

void DealModel::tellEnded() {
    // Stops at the first unsolved deal, even if later ones are ready, which keeps finished() in
    // deal order.
    while (!ended_.isEmpty() && ended_.first().solution) {
        const Ended ended = ended_.takeFirst();
        FinishedDeal deal = finishDeal(ended.board.letters, ended.board.codes, ended.board.words,
                                       *ended.solution, ended.end.offeredScore, ended.passed);
        deal.ending = record::dealEnding(ended.checked || ended.end.typed, ended.end.closed);
        deal.closed = ended.end.closed;
        emit finished(deal);
    }
}

int DealModel::bestTotal() {
    const std::optional<DealSolution>& solution = this->solution();
    return solution ? game::bestTotal(*solution) : 0;
}

} // namespace game
