// Adding a deal to the store and reading the record back.
#include "recordkeeper.h"

#include "platform/clock.h"
#include "record/recordstore.h"

namespace record {

RecordKeeper::RecordKeeper(RecordStore& store, const platform::Clock& clock, QObject* parent)
    : QObject(parent)
    , store_(store)
    , clock_(clock) {}

void RecordKeeper::add(const RecordedDeal& deal) {
    // Kept first, so that the record told counts it; a deal that could not be written is counted
    // all the same, for this run.
    (void)store_.add(deal);
    emit changed(buildRecord(store_.playedDeals(), clock_.now().date()));
    if (const std::optional<RecordTrouble> trouble = store_.takeTrouble())
        emit troubled(*trouble);
}

} // namespace record
