// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record of finished deals, kept between runs, so tests can keep it in memory.
#pragma once

#include "record/record.h"

#include <QList>

#include <optional>

namespace record {

class RecordStore {
public:
    RecordStore() = default;
    Q_DISABLE_COPY_MOVE(RecordStore)
    virtual ~RecordStore() = default;
    // Keeps a finished deal, each in a transaction of its own. A deal that cannot be written is
    // kept for this run and tried again with the next one. False when any is still unwritten.
    virtual bool add(const RecordedDeal& deal) = 0;
    // Every deal kept, oldest first: those stored, then this run's not yet written.
    virtual QList<PlayedDeal> playedDeals() = 0;
    // The first trouble the file gave this run, once: nullopt when there was none, or it was
    // already taken.
    virtual std::optional<RecordTrouble> takeTrouble() = 0;
};

} // namespace record
