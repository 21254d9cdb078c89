// SPDX-License-Identifier: GPL-3.0-or-later
// Connecting the listeners of a deal to the game window.
#include "assembly.h"

#include "game/bonus.h"
#include "game/columnnotes.h"
#include "game/dealmodel.h"
#include "game/finisheddealpanel.h"
#include "game/form1.h"
#include "game/spoken.h"
#include "platform/clock.h"
#include "platform/storage.h"
#include "platform/widgets/services.h"
#include "record/record.h"
#include "widgets/afterpaint.h"
#include "widgets/announcer.h"
#include "widgets/controls.h"
#include "widgets/statusbar.h"
#include "widgets/windowsize.h"
#include "wordlist/definitions.h"

#include <memory>

namespace game {

namespace {

// Long enough after the first paint for the start-up to have settled, short enough to seem at
// once.
constexpr int kRecordAfterStartMs = 250;

} // namespace

void assemble(Form1& form, const platform::Services& services) {
    auto* model = new DealModel(form.dictWords(), &form);
    // Wanted by the first check or finished deal, never at start-up, and read off the window's
    // thread.
    auto* definitions = new wordlist::DefinitionsOnDemand(
        services.files, wordlist::definitionsPath(services.files), &form);
    const Define define = [definitions](QStringView word) { return definitions->definition(word); };
    QObject::connect(&form, &Form1::answersChecked, definitions,
                     &wordlist::DefinitionsOnDemand::want);
    // Not for a deal the window closes on: nothing shows it.
    QObject::connect(&form, &Form1::dealOver, definitions, [definitions](const DealEnd& end) {
        if (!end.closed)
            definitions->want();
    });

    // The deal, as the window tells it.
    QObject::connect(&form, &Form1::dealt, model, &DealModel::dealt);
    QObject::connect(&form, &Form1::answersChecked, model, &DealModel::checked);
    QObject::connect(&form, &Form1::dealOver, model, &DealModel::end);

    // What a screen-reader user hears of it.
    const Form1Controls controls = form.controls();
    widgets::StatusBar* bar = controls.statusBar;
    auto* announcer = new widgets::Announcer(bar);
    // The status bar stays the window's last part, where a screen reader's user finds it.
    bar->raise();
    // A deal that ends is told with the next one, in one line.
    auto ended = std::make_shared<QString>();
    QObject::connect(model, &DealModel::finished, announcer,
                     [announcer, ended, model](const FinishedDeal& deal) {
                         if (deal.closed)
                             return;
                         const QString over =
                             dealOverAnnouncement(deal.offeredScore, deal.bestTotal);
                         // One whose best took longer to work out than the next deal to come is
                         // told alone.
                         if (model->ending())
                             *ended = over + u' ';
                         else
                             announcer->announce(over);
                     });
    // A deal replaced from the first box, as a screen reader can press a button from anywhere,
    // leaves the focus where it was, and the box is not read anew: the announcement says it.
    auto stays = std::make_shared<bool>(false);
    QObject::connect(&form, &Form1::dealOver, announcer,
                     [stays, first = controls.answers[0]] { *stays = first->hasFocus(); });
    QObject::connect(
        &form, &Form1::dealt, announcer, [announcer, ended, stays](const DealtBoard& board) {
            const QString told =
                *stays ? newBoardAnnouncement(bonusDescription(board.codes[0]), board.letters[0])
                       : newBoardAnnouncement();
            announcer->announce(*ended + told);
            ended->clear();
            *stays = false;
        });
    QObject::connect(
        &form, &Form1::answersChecked, announcer, [announcer, model](const CheckResult& result) {
            if (const auto& failure = result.failure) {
                announcer->announce(failureAnnouncement(*failure, result.answers[failure->row],
                                                        model->board().letters[failure->row]));
            } else {
                announcer->announce(scoresAnnouncement(result.total, result.scores));
            }
        });

    // What the boxes and the score column tell, and the finished deal beside the player's record.
    auto* notes = new ScoreColumnNotes(controls, *model, define, &form);
    QObject::connect(&form, &Form1::answersChecked, notes, &ScoreColumnNotes::checked);
    auto* panel = new FinishedDealPanel(bar, define);
    const platform::Clock& clock = services.clock;
    QObject::connect(model, &DealModel::finished, panel, [panel](const FinishedDeal& deal) {
        if (!deal.closed)
            panel->showDeal(deal);
    });
    QObject::connect(definitions, &wordlist::DefinitionsOnDemand::ready, panel,
                     &FinishedDealPanel::explain);
    platform::Storage& storage = services.storage;
    QObject::connect(model, &DealModel::finished, &storage,
                     [&storage, &clock](const FinishedDeal& deal) {
                         storage.record(recordedDeal(deal, clock.now()));
                     });
    QObject::connect(&storage, &platform::Storage::recordRead, panel,
                     &FinishedDealPanel::showRecord);
    // The record greets the player once, heard after the window and its board; a record that
    // comes with a finished deal is that deal's to tell.
    auto greeted = std::make_shared<bool>(false);
    QObject::connect(model, &DealModel::finished, announcer, [greeted] { *greeted = true; });
    QObject::connect(&storage, &platform::Storage::recordRead, announcer,
                     [announcer, greeted](const record::Record& record) {
                         if (!*greeted)
                             announcer->announce(record::recordSummary(record) + u'.');
                         *greeted = true;
                     });
    // The record greets the player once the window is up and the start-up done with, and the word
    // list readies its lookups.
    new widgets::AfterFirstPaint(&form, kRecordAfterStartMs, [&storage, model] {
        storage.readRecord();
        model->prepare();
    });

    // What goes wrong with the player's files, in the status bar until it is mended, and heard.
    QObject::connect(
        &storage, &platform::Storage::failed, bar, [bar, announcer](platform::Failure failure) {
            // Named the short way, so that the notice fits the status bar.
            failure.folder = widgets::homeRelative(failure.folder);
            const QString text = platform::failureText(failure);
            bar->setNotice(failure.file, text, failure.kind == platform::Failure::SetAside);
            announcer->announce(text);
        });
    QObject::connect(&storage, &platform::Storage::recovered, bar,
                     [bar](platform::Failure::File file) { bar->clearNotice(file); });

    // The size the window is left at.
    new widgets::WindowSizeKeeper(&form, storage);
}

} // namespace game
