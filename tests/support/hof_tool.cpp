// A second game process for the store tests: enters a score, or prints the table, through the
// real settings store.
//   hof_tool start    hof_tool enter SCORE NAME    hof_tool dump
#include "halloffame/store.h"
#include "platform/qt/qtsettingsstore.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    platform::QtSettingsStore store;
    if (args.size() == 2 && args[1] == u"start")
        return halloffame::ensureDefaultTable(store) ? 0 : 1;
    if (args.size() == 4 && args[1] == u"enter") {
        // The game goes on to the entry when the default table could not be saved; so does this.
        static_cast<void>(halloffame::ensureDefaultTable(store));
        return halloffame::enterScore(store, args[2].toInt(), args[3]) ? 0 : 1;
    }
    if (args.size() == 2 && args[1] == u"dump") {
        // Percent-encoded, so every name comes back byte for byte, whatever it holds.
        QTextStream out(stdout);
        for (const halloffame::Place& place : halloffame::readTable(store))
            out << place.name.toUtf8().toPercentEncoding() << ' ' << place.score << '\n';
        return 0;
    }
    return 2;
}
