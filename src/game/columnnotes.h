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
    // Gives the game window's row scores and final score their notes; window and model outlive
    // the notes.
    ScoreColumnNotes(QWidget* window, DealModel& model, Define define);

private:
    std::optional<QString> scoredAnswer(int r) const;
    QString rowNote(int r) const;
    QString totalNote();

    DealModel& model_;
    Define define_;
    std::array<QLineEdit*, kRows> boxes_{};
    QLabel* total_ = nullptr;
};

} // namespace game
