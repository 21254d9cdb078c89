// SPDX-License-Identifier: GPL-3.0-or-later
// Quandril.conf: read through QSettings, so that every file it ever wrote reads as before, and
// written whole by the game itself, so that nothing but a complete new file replaces the old one.
#pragma once

#include "platform/qt/safefile.h"
#include "platform/storage.h"

#include <QDeadlineTimer>
#include <QList>

#include <optional>

namespace platform {

// value escaped for the right-hand side of a key=value line: QSettings reads it back as exactly
// the same text, whatever characters it holds.
QByteArray iniValue(QStringView value);
// The whole file for these settings: the hall of fame's section, then the window's.
QByteArray iniText(const Settings& settings);

// Used from one thread only.
class SettingsFile {
public:
    // The folder that holds Quandril.conf; "" when none is known.
    explicit SettingsFile(QString folder);

    // Far more than any hall of fame takes, whole names of thousands of characters included.
    static constexpr qint64 kMaxBytes = 4LL * 1024 * 1024;

    // What the file holds now into values, left unset when it cannot be read.
    files::Outcome read(std::optional<Settings>& values);
    // Applies changes to what the file holds now, under the lock that every game takes to do the
    // same, and writes the outcome when it differs; values is then what the file holds. A file
    // too large to read is moved aside, and the changes applied to known, the settings last known.
    files::Outcome save(const QList<SettingsChange>& changes, const Settings& known,
                        QDeadlineTimer lockWait, std::optional<Settings>& values);

private:
    // What the file holds, as settings and as its bytes.
    files::Outcome parse(const files::Found& found, std::optional<Settings>& values,
                         QByteArray& bytes);
    // Under the lock: what the file holds, as settings and as bytes for a copy; known for a file
    // too large to read, which is moved aside.
    files::Outcome current(const files::Found& found, const Settings& known,
                           std::optional<Settings>& settings, QByteArray& bytes);
    // "" once the file's bytes are kept beside it, or why not.
    QString keepCopy(const QByteArray& bytes) const;

    QString folder_;
    QString file_;
    QByteArray parsedBytes_; // the file last read or written, whose settings are cached_
    Settings cached_;
};

} // namespace platform
