// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a deal to the store and reading the record back, off the window's thread.
#include "recordkeeper.h"

#include "platform/clock.h"
#include "record/recordstore.h"

namespace record {

RecordKeeper::RecordKeeper(RecordStore& store, const platform::Clock& clock, QObject* parent)
    : QObject(parent)
    , store_(store)
    , clock_(clock)
    , worker_(new QObject) {
    thread_.setObjectName(QStringLiteral("record"));
    worker_->moveToThread(&thread_);
    thread_.start();
}

RecordKeeper::~RecordKeeper() {
    // Asked after everything already given, so that it is all kept before the thread ends.
    QMetaObject::invokeMethod(
        worker_, [this] { thread_.quit(); }, Qt::QueuedConnection);
    thread_.wait();
    delete worker_;
}

void RecordKeeper::add(const RecordedDeal& deal) {
    QMetaObject::invokeMethod(
        worker_,
        [this, deal] {
            // A deal that could not be written is counted all the same, for this run.
            const bool allKept = store_.add(deal);
            tell(true, allKept);
        },
        Qt::QueuedConnection);
}

void RecordKeeper::look() {
    QMetaObject::invokeMethod(
        worker_, [this] { tell(false, false); }, Qt::QueuedConnection);
}

void RecordKeeper::tell(bool evenWhenEmpty, bool allKept) {
    const QList<PlayedDeal> deals = store_.playedDeals();
    const Record record = buildRecord(deals, clock_.now().date());
    const std::optional<RecordTrouble> trouble = store_.takeTrouble();
    QMetaObject::invokeMethod(
        this,
        [this, record, trouble, allKept, told = evenWhenEmpty || record.deals > 0] {
            if (told)
                emit changed(record);
            if (trouble) {
                troubleTold_ = true;
                emit troubled(*trouble);
            } else if (allKept && troubleTold_) {
                troubleTold_ = false;
                emit mended();
            }
        },
        Qt::QueuedConnection);
}

} // namespace record
