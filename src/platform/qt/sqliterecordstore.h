// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record in an SQLite database of its own, through Qt SQL.
#pragma once

#include "record/recordstore.h"

#include <QString>

namespace platform {

// record.sqlite in the given folder, never opened before a deal is added or the record read. Each
// call opens the file that is there now, on the thread that makes the call, and closes it before
// it returns: nothing stays open between calls, and a file moved, replaced or stripped of its log
// meanwhile is never written blind. Each deal is one transaction, so a game killed at any moment
// loses at most the deal it was writing, and any number of games may write at once.
class SqliteRecordStore final : public record::RecordStore {
public:
    explicit SqliteRecordStore(QString folder);
    ~SqliteRecordStore() override = default;
    Q_DISABLE_COPY_MOVE(SqliteRecordStore)

    // The layout of the tables, in PRAGMA user_version; a newer one is left as it is.
    static constexpr int kVersion = 2;
    // How long a game waits for another program to finish with the file: far longer than a deal
    // takes to write.
    static constexpr int kBusyMs = 5000;

    QString file() const { return file_; }

    bool add(const record::RecordedDeal& deal) override;
    QList<record::PlayedDeal> playedDeals() override;
    std::optional<record::RecordTrouble> takeTrouble() override;

private:
    void writeUnsaved();
    std::optional<QList<record::PlayedDeal>> read();
    bool setAside(const QString& reason, record::RecordTrouble::Kind failure);
    void note(record::RecordTrouble::Kind kind, const QString& cause, const QString& copy = {});

    QString folder_;
    QString file_;
    QList<record::RecordedDeal> unsaved_; // oldest first
    std::optional<record::RecordTrouble> trouble_;
    bool troubleNoted_ = false;
};

} // namespace platform
