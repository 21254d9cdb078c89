// SPDX-License-Identifier: GPL-3.0-or-later
// Connecting the listeners of a deal to the game window.
#include "assembly.h"

#include "game/bonus.h"
#include "game/columnnotes.h"
#include "game/dealmodel.h"
#include "game/finisheddealpanel.h"
#include "game/form1.h"
#include "game/spoken.h"
#include "halloffame/storenoticeboard.h"
#include "platform/clock.h"
#include "platform/widgets/services.h"
#include "record/recordkeeper.h"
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
    QObject::connect(&form, &Form1::dealOver, definitions, &wordlist::DefinitionsOnDemand::want);

    // The deal, as the window tells it.
    QObject::connect(&form, &Form1::dealt, model, &DealModel::dealt);
    QObject::connect(&form, &Form1::answersChecked, model, &DealModel::checked);
    QObject::connect(&form, &Form1::dealOver, model, &DealModel::end);

    // What a screen-reader user hears of it.
    auto* bar = form.findChild<widgets::StatusBar*>(QStringLiteral("SB"));
    auto* announcer = new widgets::Announcer(bar);
    // The status bar stays the window's last part, where a screen reader's user finds it.
    bar->raise();
    // A deal that ends is told with the next one, in one line.
    auto ended = std::make_shared<QString>();
    QObject::connect(model, &DealModel::finished, announcer, [ended](const FinishedDeal& deal) {
        *ended = dealOverAnnouncement(deal.offeredScore, deal.bestTotal) + u' ';
    });
    QObject::connect(&form, &Form1::dealt, announcer, [announcer, ended] {
        announcer->announce(*ended + newBoardAnnouncement());
        ended->clear();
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

    // The score column's notes, and the finished deal beside the player's record.
    new ScoreColumnNotes(&form, *model, define);
    auto* panel = new FinishedDealPanel(bar, define);
    const platform::Clock& clock = services.clock;
    QObject::connect(model, &DealModel::finished, panel, &FinishedDealPanel::showDeal);
    QObject::connect(definitions, &wordlist::DefinitionsOnDemand::ready, panel,
                     &FinishedDealPanel::explain);
    auto* keeper = new record::RecordKeeper(services.record, clock, &form);
    QObject::connect(model, &DealModel::finished, keeper,
                     [keeper, &clock](const FinishedDeal& deal) {
                         keeper->add(recordedDeal(deal, clock.now()));
                     });
    QObject::connect(keeper, &record::RecordKeeper::changed, panel, &FinishedDealPanel::showRecord);
    // The record greets the player once the window is up and the start-up done with.
    new widgets::AfterFirstPaint(&form, kRecordAfterStartMs, [keeper] { keeper->look(); });
    auto troubleShown = std::make_shared<QString>();
    QObject::connect(keeper, &record::RecordKeeper::troubled, bar,
                     [bar, troubleShown](record::RecordTrouble trouble) {
                         // Named the short way, so that the message fits the status bar.
                         trouble.folder = widgets::homeRelative(trouble.folder);
                         *troubleShown = record::troubleText(trouble);
                         bar->setMessage(*troubleShown);
                     });
    // A trouble that has passed is not left standing, unless something else was said since.
    QObject::connect(keeper, &record::RecordKeeper::mended, bar, [bar, troubleShown] {
        if (bar->message() == *troubleShown)
            bar->setMessage(QString());
        troubleShown->clear();
    });

    // What the status bar says of the hall of fame's store, and the size the window is left at.
    auto* notices = new halloffame::StoreNoticeBoard(bar, services.settings);
    QObject::connect(&form, &Form1::hallOfFameStored, notices,
                     &halloffame::StoreNoticeBoard::report);
    new widgets::WindowSizeKeeper(&form, services.settings);
}

} // namespace game
