// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping what a deal leaves behind between the window's signals.
#include "dealmodel.h"

#include "game/reveal.h"

namespace game {

DealModel::DealModel(const wordlist::WordList& words, QObject* parent)
    : QObject(parent)
    , words_(words) {}

void DealModel::dealt(const DealtBoard& board) {
    board_ = board;
    passed_.reset();
    rejected_.reset();
    solution_.reset();
}

void DealModel::checked(const CheckResult& result) {
    // A failed check scores nothing: the last one that passed still stands.
    if (result.passed())
        passed_ = result.answers;
    rejected_.reset();
    if (const auto& failure = result.failure)
        rejected_.emplace(failure->row, result.answers[static_cast<std::size_t>(failure->row)]);
}

void DealModel::end(int offeredScore) {
    emit finished(
        finishDeal(board_.letters, board_.codes, board_.words, solution(), offeredScore, passed_));
}

int DealModel::bestTotal() {
    return game::bestTotal(solution());
}

const DealSolution& DealModel::solution() {
    if (!solution_)
        solution_ = solveDeal(board_.letters, board_.codes, board_.values, words_);
    return *solution_;
}

} // namespace game
