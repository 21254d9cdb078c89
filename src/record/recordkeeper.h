// Keeping each finished deal in the player's record, and telling the record as it then stands.
#pragma once

#include "record/record.h"

#include <QObject>

namespace platform {
class Clock;
}

namespace record {

class RecordStore;

class RecordKeeper final : public QObject {
    Q_OBJECT
public:
    // store and clock outlive the keeper.
    RecordKeeper(RecordStore& store, const platform::Clock& clock, QObject* parent = nullptr);

    // Keeps deal, then tells the record with it counted, and any trouble the store had.
    void add(const record::RecordedDeal& deal);

signals:
    void changed(const record::Record& record);
    // At most once a run: what went wrong with the record's file.
    void troubled(const record::RecordTrouble& trouble);

private:
    RecordStore& store_;
    const platform::Clock& clock_;
};

} // namespace record
