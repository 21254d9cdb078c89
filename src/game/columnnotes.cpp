// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the boxes and the deal at the moment a note is asked for.
#include "columnnotes.h"

#include "game/dealmodel.h"
#include "game/scorenotes.h"
#include "game/scoring.h"
#include "game/spoken.h"
#include "halloffame/ranking.h"
#include "widgets/accessiblelist.h"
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
        scores_[r] = window->findChild<QLabel*>(widgets::controlName("lblScore", r));
        widgets::markComputedNote(scores_[r], [this, r] { return rowNote(r); });
        // A score no longer for what its box holds is heard as such wherever it is heard.
        widgets::setSpokenName(scores_[r], [this, r] {
            return rowScoreName(r, scores_[r]->text()) +
                   staleRowScoreTold(scoredAnswer(r), boxes_[r]->text());
        });
        // Orca drops a label's description: the working, the warning and each definition are
        // lines of their own under the score, a review of the screen away from the box.
        widgets::setSpokenLines(scores_[r], [this, r] {
            QStringList lines{*widgets::spokenName(scores_[r])};
            for (const QString& line : rowNote(r).split(u'\n', Qt::SkipEmptyParts))
                lines << line.trimmed();
            return lines;
        });
        // Invalid while it holds the word the last check rejected; typing makes it a new entry.
        widgets::setSpokenInvalid(boxes_[r], [this, r] {
            const auto& rejected = model_.rejected();
            return rejected && rejected->first == r && rejected->second == boxes_[r]->text();
        });
        widgets::setSpokenDescription(boxes_[r], [this, r] {
            const QString score =
                answerBoxScoreTold(scores_[r]->text(), scoredAnswer(r), boxes_[r]->text());
            const QString letters = answerBoxDescription(model_.board().letters[r]);
            return score.isEmpty() ? letters : letters + QStringLiteral(". ") + score;
        });
    }
    total_ = window->findChild<QLabel*>(QStringLiteral("lblTotalScore"));
    widgets::markComputedNote(total_, [this] { return totalNote(); });
    widgets::setSpokenName(total_, [this] {
        return total_->text() +
               staleFinalScoreTold(model_.passedAnswers().has_value(), changedRows());
    });
    widgets::setSpokenDescription(window->findChild<QWidget*>(QStringLiteral("Command1")), [this] {
        return lastCheckTold(checkedTotal(), bestIfChecked(), changedRows());
    });
    widgets::setSpokenDescription(window->findChild<QWidget*>(QStringLiteral("Command2")),
                                  [this] { return giveUpTold(checkedTotal(), changedRows()); });
}

QList<int> ScoreColumnNotes::changedRows() const {
    QList<int> changed;
    for (int r = 0; r < kRows; ++r) {
        if (boxChanged(scoredAnswer(r), boxes_[r]->text()))
            changed << r;
    }
    return changed;
}

std::optional<int> ScoreColumnNotes::checkedTotal() const {
    if (!model_.passedAnswers())
        return std::nullopt;
    // What a give-up offers is the final score as shown.
    return halloffame::scoreValue(halloffame::offeredScore(total_->text()));
}

int ScoreColumnNotes::bestIfChecked() {
    return model_.passedAnswers() ? model_.bestTotal() : 0;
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
    // The best is solved once a check has passed, since before that there is nothing to compare.
    return finalScoreNote(checkedTotal(), bestIfChecked(), changedRows());
}

} // namespace game
