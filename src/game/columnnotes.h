// SPDX-License-Identifier: GPL-3.0-or-later
// What the answer boxes and the score column tell of themselves, worked out whenever the player
// or a screen reader asks: each box's row, how its word stands and the row's letters; each row
// score's working with the definition of the word it scored; the final score's share of the best;
// and what the buttons that check and give up would do now.
#pragma once

#include "game/checking.h"
#include "game/form1controls.h"
#include "game/glosses.h"

#include <QObject>

#include <optional>

class QWidget;

namespace game {

class DealModel;

class ScoreColumnNotes final : public QObject {
    Q_OBJECT
public:
    // Gives the controls their presentations; the controls' window and model outlive the notes.
    ScoreColumnNotes(const Form1Controls& controls, DealModel& model, Define define,
                     QObject* parent);

    // A check ended: the box the focus moves to after a failure has just been announced, and
    // need not say why again as the focus arrives.
    void checked(const game::CheckResult& result);

private:
    std::optional<QString> scoredAnswer(int r) const;
    QString boxName(int r) const;
    QString boxDescription(int r) const;
    QString rowNote(int r) const;
    QString totalNote();
    QList<int> changedRows() const;
    std::optional<int> checkedTotal() const;
    int bestIfChecked();
    bool holdsRejected(int r) const;

    Form1Controls controls_;
    DealModel& model_;
    Define define_;
    std::optional<int> announcedRow_; // the rejected row whose reason was just announced
};

} // namespace game
