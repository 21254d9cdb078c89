// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's second panel: the last finished deal beside the player's record, its words
// explained in the tooltip and the accessible description; before a deal is over, the record
// alone.
#pragma once

#include "game/glosses.h"
#include "game/reveal.h"
#include "record/record.h"

#include <QObject>
#include <QPointer>

namespace widgets {
class StatusBar;
}

namespace game {

class FinishedDealPanel final : public QObject {
    Q_OBJECT
public:
    FinishedDealPanel(widgets::StatusBar* bar, Define define);

    void showDeal(const game::FinishedDeal& deal);
    void showRecord(const record::Record& record);
    // Explains the deal's words again, now that the definitions are there.
    void explain();

private:
    void show();

    QPointer<widgets::StatusBar> bar_;
    Define define_;
    std::optional<FinishedDeal> deal_;
    QString summary_;
    QString details_;
    QString record_;
    QList<int> shares_;
};

} // namespace game
