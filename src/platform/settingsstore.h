// The per-user settings store that keeps the hall of fame between runs.
#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A value of the HiScores section; "" when it is not stored.
    virtual QString value(const QString& key) = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
    // begin() holds other running games off the store and picks up what they wrote; commit()
    // writes every change at once and lets them in again. False when the changes could not be
    // written: they are then kept for this run only. Read and write between the two.
    virtual void begin() = 0;
    virtual bool commit() = 0;
    // Where the values are kept, for telling the player.
    virtual QString location() const = 0;
};

// Qt's native per-user settings: on Linux $XDG_CONFIG_HOME/Quandril/Quandril.conf.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    ~QtSettingsStore() override;

    QString value(const QString& key) override;
    void setValue(const QString& key, const QString& value) override;
    void begin() override;
    bool commit() override;
    QString location() const override;

private:
    QSettings& settings();
    void keepModificationTimeRising();
    bool writable() const;

    QString folder_;
    std::optional<QSettings> settings_;
    std::unique_ptr<QLockFile> lock_;
    QDateTime readVersion_; // modification time of the file as begin() read it
    bool changed_ = false;
    bool unparsed_ = false; // QSettings could not parse all of the file begin() read
};

} // namespace platform
