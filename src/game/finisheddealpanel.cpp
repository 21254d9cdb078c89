// SPDX-License-Identifier: GPL-3.0-or-later
// Putting the finished deal's texts and the record's together.
#include "finisheddealpanel.h"

#include "widgets/statusbar.h"

namespace game {

FinishedDealPanel::FinishedDealPanel(widgets::StatusBar* bar, Define define)
    : QObject(bar)
    , bar_(bar)
    , define_(std::move(define)) {}

void FinishedDealPanel::showDeal(const FinishedDeal& deal) {
    deal_ = deal;
    summary_ = revealSummary(deal);
    details_ = revealDetails(deal, define_);
    show();
}

void FinishedDealPanel::explain() {
    if (deal_)
        showDeal(*deal_);
}

void FinishedDealPanel::showRecord(const record::Record& record) {
    record_ = record::recordText(record);
    shares_ = record.recentShares;
    // Before any deal of this run is over, the record greets the player in its place.
    if (!deal_)
        summary_ = record::recordSummary(record);
    show();
}

void FinishedDealPanel::show() {
    if (!bar_)
        return;
    const QString separator =
        details_.isEmpty() || record_.isEmpty() ? QString() : QStringLiteral("\n\n");
    bar_->setSecondLine(summary_, details_ + separator + record_, shares_, record::kChartDeals);
}

} // namespace game
