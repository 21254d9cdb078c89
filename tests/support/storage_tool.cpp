// SPDX-License-Identifier: GPL-3.0-or-later
// Another game process for the storage tests, over the player's real files where the environment
// puts them (XDG_CONFIG_HOME, XDG_DATA_HOME):
//   storage_tool start              the first start's hall of fame
//   storage_tool enter SCORE NAME   the same, then an entry
//   storage_tool dump               the table, a place a line: the name percent-encoded, a score
//   storage_tool add N              records N deals, printing "added" as each is written
//   storage_tool count              prints how many deals the record holds
//   storage_tool serve              each line "add" on standard input records the next deal and
//                                   prints "added" once it is written, or "unsaved"
// What the game would tell the player goes to standard error, a notice a line; it exits with 1
// when anything it was asked to keep is still unwritten at its end.
#include "halloffame/store.h"
#include "platform/qt/filestorage.h"
#include "platform/qt/processenvironment.h"
#include "platform/qt/systemclock.h"
#include "platform/settingslayout.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

record::RecordedDeal deal(int n) {
    record::RecordedDeal deal;
    deal.finished = QDateTime(QDate(2026, 12, 1).addDays(n % 28), QTime(20, 15));
    deal.score = 100 + n % 200;
    deal.best = 300;
    deal.dealtWords = {u"HICCUPS"_s, u"FACADES"_s, u"THAWING"_s, u"BATCHED"_s, u"ENAMELS"_s};
    deal.bonusCodes = {u"---"_s, u"DL3"_s, u"TW-"_s, u"TL7"_s, u"DW-"_s};
    deal.answers = {u"HICCUPS"_s, u"FACE"_s, QString(), u"BATCHED"_s, u"LENSES"_s};
    return deal;
}

// Written, and what was told on the way said.
bool flushed(platform::FileStorage& storage, int ms = platform::FileStorage::kCloseWaitMs) {
    const bool done = storage.flush(ms);
    QCoreApplication::processEvents();
    return done;
}

bool enter(platform::FileStorage& storage, const QStringList& args) {
    storage.change(&halloffame::ensureDefaultTable);
    if (args.size() == 4) {
        storage.change([score = args[2].toInt(), name = args[3]](platform::Settings& settings) {
            return halloffame::enterScore(settings, score, name);
        });
    }
    return flushed(storage);
}

bool add(platform::FileStorage& storage, int count) {
    QTextStream out(stdout);
    for (int n = 0; n < count; ++n) {
        storage.record(deal(n));
        if (!flushed(storage))
            return false;
        out << "added" << Qt::endl; // flushed: a test may kill us at any moment
    }
    return true;
}

bool serve(platform::FileStorage& storage) {
    QTextStream in(stdin);
    QTextStream out(stdout);
    int n = 0;
    QString command;
    while (in.readLineInto(&command)) {
        if (command != u"add")
            continue;
        storage.record(deal(n++));
        // Waited for as long as one try waits for another program.
        out << (flushed(storage, platform::FileStorage::kHoldWaitMs + 500) ? "added" : "unsaved")
            << Qt::endl;
    }
    // As a game closes.
    const bool done = storage.close();
    QCoreApplication::processEvents();
    return done;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const platform::ProcessEnvironment environment;
    const platform::SystemClock clock;
    const QString recordFolder =
        record::recordFolder(environment.value(u"XDG_DATA_HOME"_s), environment.value(u"HOME"_s));
    const QString command = args.value(1);
    if (args.size() == 2 && command == u"count") {
        QList<record::PlayedDeal> deals;
        const auto read = platform::RecordFile(recordFolder).read(deals, QDeadlineTimer(5000));
        QTextStream(stdout) << deals.size() << '\n';
        return read.cause.isEmpty() ? 0 : 1;
    }
    platform::FileStorage storage(
        platform::settings::folder(environment.value(u"XDG_CONFIG_HOME"_s),
                                   environment.value(u"HOME"_s)),
        recordFolder, clock);
    QTextStream error(stderr);
    QObject::connect(&storage, &platform::Storage::failed,
                     [&error](const platform::Failure& failure) {
                         error << platform::failureText(failure) << Qt::endl;
                     });
    if ((args.size() == 2 && command == u"start") || (args.size() == 4 && command == u"enter"))
        return enter(storage, args) ? 0 : 1;
    if (args.size() == 3 && command == u"add")
        return add(storage, args[2].toInt()) ? 0 : 1;
    if (args.size() == 2 && command == u"serve")
        return serve(storage) ? 0 : 1;
    if (args.size() != 2 || command != u"dump")
        return 2;
    // Percent-encoded, so every name comes back byte for byte, whatever it holds.
    QTextStream out(stdout);
    for (const halloffame::Place& place : halloffame::readTable(storage.settings()))
        out << place.name.toUtf8().toPercentEncoding() << ' ' << place.score << '\n';
    return 0;
}
