// SPDX-License-Identifier: GPL-3.0-or-later
// Another game process for the record tests, over the real record in $XDG_DATA_HOME/Quandril:
//   record_tool add N    records N deals, printing "added" as each is committed
//   record_tool count    prints how many deals the record holds
//   record_tool serve    one store for the whole run, as a game has: each line "add" on standard
//                        input records the next deal, printing "added" once it is committed or
//                        "unsaved" when it is kept for later; the end of the input ends it
// Each prints the first trouble the file gave as its last line, and exits with 1 after one.
#include "platform/qt/processenvironment.h"
#include "platform/qt/sqliterecordstore.h"
#include "record/record.h"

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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const platform::ProcessEnvironment environment;
    platform::SqliteRecordStore store(
        record::recordFolder(environment.value(u"XDG_DATA_HOME"_s), environment.value(u"HOME"_s)));
    QTextStream out(stdout);
    bool done = true;
    if (args.size() == 3 && args[1] == u"add") {
        const int count = args[2].toInt();
        for (int n = 0; n < count && done; ++n) {
            done = store.add(deal(n));
            if (done)
                out << "added" << Qt::endl; // flushed: a test may kill us at any moment
        }
    } else if (args.size() == 2 && args[1] == u"count") {
        out << store.playedDeals().size() << '\n';
    } else if (args.size() == 2 && args[1] == u"serve") {
        QTextStream in(stdin);
        int n = 0;
        QString command;
        while (in.readLineInto(&command)) {
            if (command == u"add")
                out << (store.add(deal(n++)) ? "added" : "unsaved") << Qt::endl;
        }
    } else {
        return 2;
    }
    if (const auto trouble = store.takeTrouble()) {
        out << record::troubleText(*trouble) << '\n';
        return 1;
    }
    return done ? 0 : 1;
}
