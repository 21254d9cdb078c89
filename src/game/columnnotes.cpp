// Reading the boxes and the deal at the moment a note is asked for.
#include "columnnotes.h"

#include "game/dealmodel.h"
#include "game/scorenotes.h"
#include "game/scoring.h"
#include "halloffame/ranking.h"
#include "widgets/computednote.h"
#include "widgets/controls.h"

#include <QLabel>
#include <QLineEdit>

namespace game {

ScoreColumnNotes::ScoreColumnNotes(QWidget* window, DealModel& model, Define define)
    : QObject(window)
    , model_(model)
    , define_(std::move(define)) {
    for (int r = 0; r < kRows; ++r) {
        boxes_[r] = window->findChild<QLineEdit*>(widgets::controlName("txtAnswer", r));
        widgets::markComputedNote(window->findChild<QLabel*>(widgets::controlName("lblScore", r)),
                                  [this, r] { return rowNote(r); });
    }
    total_ = window->findChild<QLabel*>(QStringLiteral("lblTotalScore"));
    widgets::markComputedNote(total_, [this] { return totalNote(); });
}

std::optional<QString> ScoreColumnNotes::scoredAnswer(int r) const {
    const std::optional<Rows>& passed = model_.passedAnswers();
    if (!passed)
        return std::nullopt;
    return (*passed)[static_cast<std::size_t>(r)];
}

QString ScoreColumnNotes::rowNote(int r) const {
    const std::optional<QString> scored = scoredAnswer(r);
    const DealtBoard& board = model_.board();
    const QString working =
        scored ? scoreWorking(*scored, board.codes[r], board.values) : QString();
    // The word scored, explained: the definitions are read the first time this is asked for.
    const QStringList glosses = scored ? glossLines({*scored}, define_) : QStringList();
    return rowScoreNote(scored, working, glosses, boxes_[r]->text());
}

QString ScoreColumnNotes::totalNote() {
    QList<int> changed;
    for (int r = 0; r < kRows; ++r) {
        if (boxChanged(scoredAnswer(r), boxes_[r]->text()))
            changed << r;
    }
    if (!model_.passedAnswers())
        return finalScoreNote(std::nullopt, 0, changed);
    // What a give-up offers is the final score as shown; the best is solved once a check has
    // passed, since before that there is nothing to compare.
    const int offered = halloffame::scoreValue(halloffame::offeredScore(total_->text()));
    return finalScoreNote(offered, model_.bestTotal(), changed);
}

} // namespace game
