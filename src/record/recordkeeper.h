// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping each finished deal in the player's record, and telling the record as it then stands:
// all of it on a thread of its own, so that a slow disk, a large record or another program
// holding the file never holds up the window.
#pragma once

#include "record/record.h"

#include <QObject>
#include <QThread>

namespace platform {
class Clock;
}

namespace record {

class RecordStore;

class RecordKeeper final : public QObject {
    Q_OBJECT
public:
    // store and clock outlive the keeper, and are used from its thread alone from now on.
    RecordKeeper(RecordStore& store, const platform::Clock& clock, QObject* parent = nullptr);
    // Waits for every deal given to be kept: closing the window loses none.
    ~RecordKeeper() override;
    Q_DISABLE_COPY_MOVE(RecordKeeper)

    // Keeps deal, then tells the record with it counted, and any trouble the store had.
    void add(const record::RecordedDeal& deal);
    // Tells the record as it stands, when any deal is kept.
    void look();

signals:
    void changed(const record::Record& record);
    // At most once a run: what went wrong with the record's file.
    void troubled(const record::RecordTrouble& trouble);
    // Every deal given is kept in the file again, after a trouble told.
    void mended();

private:
    // On the keeper's thread: what the store holds now, told back on the window's.
    void tell(bool evenWhenEmpty, bool allKept);

    RecordStore& store_;
    const platform::Clock& clock_;
    QThread thread_;
    QObject* worker_;          // lives on thread_, where the store is used
    bool troubleTold_ = false; // on the window's thread
};

} // namespace record
