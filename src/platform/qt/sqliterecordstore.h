// The player's record in an SQLite database of its own, through Qt SQL.
#pragma once

#include "record/recordstore.h"

#include <QString>

class QSqlError;
class QSqlQuery;

namespace platform {

// record.sqlite in the given folder, opened the first time a deal is added or the record read,
// never before. Each deal is one transaction, so a game killed at any moment loses at most the
// deal it was writing, and any number of games may write at once.
class SqliteRecordStore final : public record::RecordStore {
public:
    explicit SqliteRecordStore(QString folder);
    ~SqliteRecordStore() override;
    Q_DISABLE_COPY_MOVE(SqliteRecordStore)

    // The layout of the tables, in PRAGMA user_version; a newer one is left as it is.
    static constexpr int kVersion = 1;
    // How long a game waits for another to finish writing: far longer than a deal takes.
    static constexpr int kBusyMs = 5000;

    QString file() const { return file_; }

    bool add(const record::RecordedDeal& deal) override;
    QList<record::PlayedDeal> playedDeals() override;
    std::optional<record::RecordTrouble> takeTrouble() override;

private:
    struct Opening;
    enum class Write { Saved, Failed, Damaged };
    bool open(record::RecordTrouble::Kind failure);
    bool recover(record::RecordTrouble::Kind failure);
    Opening connect();
    Opening judge(QSqlQuery& query) const;
    Opening makeTable(QSqlQuery& query) const;
    Opening failed(const QSqlError& error) const;
    void disconnect();
    bool setAside(QString& cause);
    Write write(const record::RecordedDeal& deal);
    void note(record::RecordTrouble::Kind kind, const QString& cause);

    QString folder_;
    QString file_;
    QString connection_;
    bool open_ = false;
    QList<record::RecordedDeal> unsaved_; // oldest first
    QList<record::PlayedDeal> stored_;    // read through this connection so far
    qint64 lastRead_ = 0;                 // the id of the last of them
    std::optional<record::RecordTrouble> trouble_;
    bool troubleNoted_ = false;
};

} // namespace platform
