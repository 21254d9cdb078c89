// SPDX-License-Identifier: GPL-3.0-or-later
// The player's files as the game sees them: the settings file, which keeps the hall of fame and
// the window's size, and the record of played deals. Every call returns at once: the files are
// read and written elsewhere, and what cannot be written yet is kept and written later.
#pragma once

#include "record/record.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

namespace platform {

// The settings by key: "Name01" for the hall of fame's, "Window/Width" for the window's.
using Settings = QMap<QString, QString>;
// An edit of the settings: applied at once to what the game holds, and again to what the file
// holds whenever it is written, so that what other games wrote meanwhile stays. True when it
// throws away what a player may want back: the file is then kept in a copy before it is replaced.
using SettingsChange = std::function<bool(Settings&)>;

// What went wrong with one of the player's files.
struct Failure {
    enum File { SettingsFile, RecordFile };
    enum Kind {
        NotSaved, // kept for this run, and tried again until it is written
        NotRead,  // what the file held is not known
        SetAside, // the file could not be used: kept under another name, and a new one begun
    };
    File file = SettingsFile;
    Kind kind = NotSaved;
    QString folder; // where the file is, as the player is told
    QString cause;  // "the disk is full", "Quandril.conf is a named pipe"
    QString copy;   // SetAside: the name the file is kept under
    friend bool operator==(const Failure&, const Failure&) = default;
};

// The notice, with the folder as given.
QString failureText(const Failure& failure);

class Storage : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The settings as last read, with every change made since; a read under way is waited for a
    // moment at most.
    virtual platform::Settings settings() = 0;
    virtual void change(const SettingsChange& change) = 0;

    // Adds a finished deal; recordRead() then tells the record with it.
    virtual void record(const record::RecordedDeal& deal) = 0;
    // Asks for the record, which recordRead() tells once it holds a deal.
    virtual void readRecord() = 0;

signals:
    void recordRead(const record::Record& record);
    // A failure began, or now has another cause; and every one of the file's is over.
    void failed(const platform::Failure& failure);
    void recovered(platform::Failure::File file);
};

} // namespace platform
