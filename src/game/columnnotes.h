// SPDX-License-Identifier: GPL-3.0-or-later
// The score column's notes, worked out whenever the player or a screen reader asks: each row
// score's working with the definition of the word it scored, the final score's share of the
// best, and which boxes no longer hold what was scored.
#pragma once

#include "game/board.h"
#include "game/glosses.h"

#include <QObject>

#include <array>

class QLabel;
class QLineEdit;
class QWidget;

namespace game {

class DealModel;

class ScoreColumnNotes final : public QObject {
    Q_OBJECT
public:
    // Gives the game window's row scores and final score their notes, and tells a screen reader
    // the same with the answer boxes and the buttons that check and give up; window and model
    // outlive the notes.
    ScoreColumnNotes(QWidget* window, DealModel& model, Define define);

private:
    std::optional<QString> scoredAnswer(int r) const;
    QString rowNote(int r) const;
    QString totalNote();
    QList<int> changedRows() const;
    std::optional<int> checkedTotal() const;
    int bestIfChecked();

    DealModel& model_;
    Define define_;
    std::array<QLineEdit*, kRows> boxes_{};
    std::array<QLabel*, kRows> scores_{};
    QLabel* total_ = nullptr;
};

} // namespace game
