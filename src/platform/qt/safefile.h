// SPDX-License-Identifier: GPL-3.0-or-later
// The few ways the player's files are touched: what stands at a path, judged without opening it;
// a new file written whole before it replaces the old one; a file moved aside; and a lock.
#pragma once

#include "platform/storage.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

namespace platform::files {

// What a try at one of the files came to.
struct Outcome {
    QString cause; // why it failed; "" when all went well
    Failure::Kind kind = Failure::NotSaved;
    bool held = false; // by another game or program, which may let go
    // A file that could not be used, moved aside under this name, and why.
    QString setAside;
    QString setAsideCause;
};

// What stands at a path. A link is followed to a regular file and to nothing else: a pipe would
// hold a reader for ever, and a write through a link to a device would put a file in its place.
struct Found {
    enum Kind { Missing, File, Refused };
    Kind kind = Missing;
    QString file; // File: the path, or the file its link leads to, to read and to replace
    qint64 size = 0;
    QString cause; // Refused: why it is neither read nor replaced ("Quandril.conf is a device")
    // Which file it is, and as changed when: every write puts a new one in its place.
    quint64 device = 0;
    quint64 inode = 0;
    qint64 changedNs = 0;
    bool sameFile(const Found& other) const {
        return kind == other.kind && device == other.device && inode == other.inode &&
               size == other.size && changedNs == other.changedNs;
    }
};
Found judge(const QString& path);

// bytes in a new file beside path, written and synced whole before it takes path's place, so that
// a full disk or a kill leaves the old file as it was; "" or why not.
QString writeWhole(const QString& path, const QByteArray& bytes);

// Renames path, and the files beside it named path + each of sideSuffixes, to the first of
// path + suffix, path + suffix + ".2" ... free for all of them, never replacing anything. The new
// file name, or "" with why set.
QString moveAside(const QString& path, const QString& suffix, QString& why,
                  const QStringList& sideSuffixes = {});

// Why a write into folder fails, in the player's words where the system's say more than fallback.
QString writeTrouble(const QString& folder, const QString& fallback);

// An exclusive lock on the file at path, taken by every game before it writes what it read; the
// system lets go of it however the game ends.
class Lock {
public:
    Lock() = default;
    Q_DISABLE_COPY_MOVE(Lock)
    ~Lock();
    // Waits for it until deadline; "" once held, else why not.
    QString take(const QString& path, QDeadlineTimer deadline);

private:
    int fd_ = -1;
};

} // namespace platform::files
