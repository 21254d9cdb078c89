// Deterministic stand-ins for everything the game takes from outside.
#pragma once

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/filesystem.h"
#include "platform/inputbox.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/settingsstore.h"

#include <QHash>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <initializer_list>

namespace fakes {

// Plays back the given draws, then continues from a fixed-seed generator.
class ScriptedRandom final : public platform::Random {
public:
    ScriptedRandom() { fallback_.seed(std::array<quint32, 1>{42}); }
    explicit ScriptedRandom(std::initializer_list<double> draws)
        : ScriptedRandom() {
        script(draws);
    }

    void script(std::initializer_list<double> draws) { draws_.insert(draws_.end(), draws); }
    // A draw that makes randomBelow(n) give k.
    static double pick(int k, int n) { return (k + 0.5) / n; }
    // The draws of one New Game: row r deals dealable entry words[r] of a list with dealable
    // such entries, its letters left in order, then gets the bonus code codes[r].
    void scriptDeal(const std::array<int, 5>& words, int dealable,
                    const std::array<QString, 5>& codes);

    double next() override {
        ++drawn_;
        if (draws_.empty())
            return fallback_.next();
        const double r = draws_.front();
        draws_.pop_front();
        return r;
    }
    void seed(std::span<const quint32> /*material*/) override { ++seeded_; }

    int drawn() const { return drawn_; }
    int seeded() const { return seeded_; }
    bool scriptUsedUp() const { return draws_.empty(); }

private:
    std::deque<double> draws_;
    platform::QtRandom fallback_;
    int drawn_ = 0;
    int seeded_ = 0;
};

class FixedClock final : public platform::Clock {
public:
    explicit FixedClock(QDateTime at = QDateTime(QDate(2026, 12, 15), QTime(12, 34, 56, 789)))
        : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }

private:
    QDateTime at_;
};

class FixedEnvironment final : public platform::Environment {
public:
    QHash<QString, QString> values;
    QString account;
    QString value(const QString& name) const override { return values.value(name); }
    QString accountName() const override { return account; }
};

// The settings store in memory, remembering every write in order.
class MemoryStore final : public platform::SettingsStore {
public:
    QHash<QString, QString> values;
    QStringList writes; // "key=value", oldest first
    bool failWrites = false;
    bool lockStuck = false;
    int transactions = 0;
    int copiesKept = 0;

    QString value(const QString& key) override { return values.value(key); }
    void setValue(const QString& key, const QString& value) override {
        values.insert(key, value);
        writes << key + QLatin1Char('=') + value;
        dirty_ = true;
    }
    void begin() override {
        ++transactions;
        dirty_ = false;
    }
    bool commit() override {
        copiesKept += copyDue_ && dirty_;
        copyDue_ = false;
        return !(failWrites && dirty_);
    }
    void keepCopyBeforeWriting() override { copyDue_ = true; }
    bool lockGivenUp() const override { return lockStuck && transactions > 0; }
    QString location() const override { return QStringLiteral("memory"); }

private:
    bool dirty_ = false;
    bool copyDue_ = false;
};

// Answers the name prompt as told and remembers how it was asked.
class ScriptedInputBox final : public platform::InputBox {
public:
    QString answer;
    int asked = 0;
    QString prompt;
    QString title;
    QString defaultText;
    std::function<void()> whileOpen; // runs while the prompt is "on screen"

    QString ask(const QString& p, const QString& t, const QString& d) override {
        ++asked;
        prompt = p;
        title = t;
        defaultText = d;
        if (whileOpen)
            whileOpen();
        return answer;
    }
};

// The real file calls, with the program directory moved to a temporary folder.
class FixtureFiles final : public platform::QtFileSystem {
public:
    FixtureFiles() = default;
    QString programDirectory() const override { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Writes words.dat with every word followed by CR LF.
    void writeWords(const QStringList& words) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// Everything a window needs, all of it deterministic.
struct FakeServices {
    ScriptedRandom random;
    FixedClock clock;
    FixtureFiles files;
    FixedEnvironment environment;
    MemoryStore settings;
    ScriptedInputBox inputBox;

    platform::Services services() { return services(settings); }
    // The same with another store, the real one for instance.
    platform::Services services(platform::SettingsStore& store) {
        return {random, clock, files, environment, store, inputBox};
    }
};

} // namespace fakes
