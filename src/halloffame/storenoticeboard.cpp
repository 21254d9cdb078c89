// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing and wording a store notice.
#include "storenoticeboard.h"

#include "platform/settingsstore.h"
#include "widgets/controls.h"
#include "widgets/statusbar.h"

#include <QFileInfo>

namespace halloffame {

StoreNoticeBoard::StoreNoticeBoard(widgets::StatusBar* bar, const platform::SettingsStore& store)
    : QObject(bar)
    , bar_(bar)
    , store_(store) {}

void StoreNoticeBoard::report(StoreOutcome outcome) {
    const platform::MovedAside moved = store_.movedAside();
    const StoreNoticeChoice choice =
        storeNotice(outcome, store_.lockGivenUp(), !moved.copy.isEmpty(), given_);
    given_ = choice.given;
    if (choice.notice == StoreNotice::None || !bar_)
        return;
    // The folder is named the short way, so that the message fits the status bar.
    bar_->setMessage(storeNoticeText(
        choice.notice, widgets::homeRelative(QFileInfo(store_.location()).absolutePath()),
        store_.trouble(), moved));
}

} // namespace halloffame
