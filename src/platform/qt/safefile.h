// SPDX-License-Identifier: GPL-3.0-or-later
// The few ways the player's files are touched: what stands at a path, judged without opening it;
// a new file written whole before it replaces the old one; a file moved aside; and a lock.
#pragma once

#include "platform/storage.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <array>

namespace platform::files {

// What a try at one of the files came to.
struct Outcome {
    QString cause; // why it failed; "" when all went well
    Failure::Kind kind = Failure::NotSaved;
    bool held = false; // by another game or program, which may let go
    QString setAside;  // a file that could not be used, moved aside under this name
    QString setAsideCause;
};

// A regular file, or a link to one, whose file is then the one to read and replace; anything else
// is refused: a pipe would hold a reader for ever, a write through a link to a device replace it.
struct Found {
    enum Kind { Missing, File, Refused } kind = Missing;
    QString file;
    qint64 size = 0;
    QString cause; // why it is refused ("Quandril.conf is a device")
    // Which file, as changed when: every write puts a new one in its place.
    std::array<qint64, 3> identity{};
    bool sameFile(const Found& other) const {
        return kind == other.kind && identity == other.identity && size == other.size;
    }
};
Found judge(const QString& path);

// bytes written and synced in a new file before it takes path's place, so that a full disk or a
// kill leaves the old file as it was; "" or why not.
QString writeWhole(const QString& path, const QByteArray& bytes);

// Renames path and the files beside it named path + each side suffix to the first of path +
// suffix, + ".2" ... that is free for all, replacing nothing; the new name, or "" with why set.
QString moveAside(const QString& path, const QString& suffix, QString& why,
                  const QStringList& sides = {});

// Why a write into folder fails, in the player's words where the system's say more than fallback.
QString writeTrouble(const QString& folder, const QString& fallback);

// An exclusive lock on the file at path, which the system lets go of however the game ends.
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
