// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the boxes and the deal at the moment a note is asked for.
#include "columnnotes.h"

#include "game/bonus.h"
#include "game/dealmodel.h"
#include "game/scorenotes.h"
#include "game/scoring.h"
#include "game/spoken.h"
#include "halloffame/ranking.h"
#include "widgets/presentation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace game {

using widgets::Presentation;

ScoreColumnNotes::ScoreColumnNotes(const Form1Controls& controls, DealModel& model, Define define,
                                   QObject* parent)
    : QObject(parent)
    , controls_(controls)
    , model_(model)
    , define_(std::move(define)) {
    for (int r = 0; r < kRows; ++r) {
        // The box is where a screen-reader user works on the row: its row and how its word
        // stands come first, then the bonus and the letters.
        Presentation& box = Presentation::of(controls_.answers[r]);
        box.setName([this, r] { return boxName(r); });
        box.setDescription([this, r] { return boxDescription(r); });
        // Invalid while it holds the word the last check rejected; typing makes it a new entry.
        box.setInvalid([this, r] { return holdsRejected(r); });

        Presentation& score = Presentation::of(controls_.rowScores[r]);
        score.setToolTip([this, r] { return rowNote(r); });
        // A score no longer for what its box holds is heard as such wherever it is heard. Orca
        // drops a label's description: the working, the warning and each definition are lines of
        // their own under the score, a review of the screen away from the box.
        score.setName([this, r] {
            const QLabel* label = controls_.rowScores[r];
            return rowScoreName(r, label->text()) +
                   staleRowScoreTold(scoredAnswer(r), controls_.answers[r]->text());
        });
    }
    Presentation& total = Presentation::of(controls_.finalScore);
    total.setToolTip([this] { return totalNote(); });
    total.setName([this] {
        return controls_.finalScore->text() +
               staleFinalScoreTold(model_.passedAnswers().has_value(), changedRows());
    });
    Presentation::of(controls_.check).setDescription([this] {
        return lastCheckTold(checkedTotal(), bestIfChecked(), changedRows());
    });
    Presentation::of(controls_.giveUp).setDescription([this] {
        return giveUpTold(checkedTotal(), changedRows());
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* /*now*/) {
        if (announcedRow_ && old == controls_.answers[*announcedRow_])
            announcedRow_.reset();
    });
}

void ScoreColumnNotes::checked(const CheckResult& result) {
    announcedRow_.reset();
    if (result.failure)
        announcedRow_ = result.failure->row;
}

bool ScoreColumnNotes::holdsRejected(int r) const {
    const std::optional<Rejected>& rejected = model_.rejected();
    return rejected && rejected->row == r && rejected->answer == controls_.answers[r]->text();
}

QString ScoreColumnNotes::boxName(int r) const {
    // Told as an invalid entry, which says how it stands.
    if (holdsRejected(r))
        return answerBoxName(r);
    return answerBoxName(r, controls_.rowScores[r]->text(), scoredAnswer(r),
                         controls_.answers[r]->text());
}

QString ScoreColumnNotes::boxDescription(int r) const {
    const DealtBoard& board = model_.board();
    QString description = answerBoxDescription(bonusDescription(board.codes[r]), board.letters[r]);
    if (!holdsRejected(r) || announcedRow_ == r)
        return description;
    const Rejected& rejected = *model_.rejected();
    return rejectedReason(rejected.fault, rejected.answer, board.letters[r]) +
           QStringLiteral(". ") + description;
}

QList<int> ScoreColumnNotes::changedRows() const {
    QList<int> changed;
    for (int r = 0; r < kRows; ++r) {
        if (boxChanged(scoredAnswer(r), controls_.answers[r]->text()))
            changed << r;
    }
    return changed;
}

std::optional<int> ScoreColumnNotes::checkedTotal() const {
    if (!model_.passedAnswers())
        return std::nullopt;
    // What a give-up offers is the final score as shown.
    return halloffame::scoreValue(halloffame::offeredScore(controls_.finalScore->text()));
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
    QString note = rowScoreNote(scored, working, glosses, controls_.answers[r]->text());
    if (!holdsRejected(r))
        return note;
    // Why the box's word was refused, first, for the review that reads the score beside it.
    const Rejected& rejected = *model_.rejected();
    const QString why =
        rejectedReason(rejected.fault, rejected.answer, board.letters[r]) + QStringLiteral(".");
    return note.isEmpty() ? why : why + u'\n' + note;
}

QString ScoreColumnNotes::totalNote() {
    // The best is solved once a check has passed, since before that there is nothing to compare.
    return finalScoreNote(checkedTotal(), bestIfChecked(), changedRows());
}

} // namespace game
