// SPDX-License-Identifier: GPL-3.0-or-later
// What the status bar tells the player about the hall of fame's store: each notice once a run.
#pragma once

#include "halloffame/store.h"

#include <QObject>
#include <QPointer>

namespace platform {
class SettingsStore;
}
namespace widgets {
class StatusBar;
}

namespace halloffame {

class StoreNoticeBoard final : public QObject {
    Q_OBJECT
public:
    // store outlives the board.
    StoreNoticeBoard(widgets::StatusBar* bar, const platform::SettingsStore& store);

    // A round with the store ended so.
    void report(halloffame::StoreOutcome outcome);

private:
    QPointer<widgets::StatusBar> bar_;
    const platform::SettingsStore& store_;
    StoreNotices given_;
};

} // namespace halloffame
