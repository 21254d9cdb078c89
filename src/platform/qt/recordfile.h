// SPDX-License-Identifier: GPL-3.0-or-later
// record.sqlite, through SQLite's own library: one row per deal, each written in a transaction of
// its own, in write-ahead-log mode so that other games read while one writes.
#pragma once

#include "platform/qt/safefile.h"
#include "platform/storage.h"

#include <QDeadlineTimer>
#include <QList>

namespace platform {

// Used from one thread only. Each call opens the file that is there now and closes it before it
// returns, so that a record deleted meanwhile is begun afresh rather than written blind.
class RecordFile {
public:
    // The folder that holds record.sqlite; "" when none is known.
    explicit RecordFile(QString folder);

    // The layout of the table, in PRAGMA user_version; a newer one is left as it is.
    static constexpr int kVersion = 3;

    // Writes each deal, oldest first, removing those written: one the file refuses never holds
    // up the next. Another program holding the file is waited for until deadline.
    files::Outcome save(QList<record::RecordedDeal>& deals, QDeadlineTimer deadline);
    // Every deal the file holds, oldest first.
    files::Outcome read(QList<record::PlayedDeal>& deals, QDeadlineTimer deadline);

private:
    QString folder_;
    QString file_;
    // Damage met past the first pages, which opening the file does not read: the whole file is
    // checked before it is next written.
    bool damageMet_ = false;
};

} // namespace platform
