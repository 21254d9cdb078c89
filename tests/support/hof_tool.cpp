// SPDX-License-Identifier: GPL-3.0-or-later
// A second game process for the store tests: enters a score, or prints the table, through the
// real settings store. What the game would tell the player goes to standard error.
//   hof_tool start    hof_tool enter SCORE NAME    hof_tool dump
#include "halloffame/store.h"
#include "platform/qt/qtsettingsstore.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

int reported(const platform::QtSettingsStore& store, bool saved) {
    QTextStream error(stderr);
    if (store.lockGivenUp())
        error << "lock given up\n";
    if (!saved)
        error << "not saved: " << store.trouble() << '\n';
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    platform::QtSettingsStore store;
    if (args.size() == 2 && args[1] == u"start")
        return reported(store, halloffame::ensureDefaultTable(store));
    if (args.size() == 4 && args[1] == u"enter") {
        // The game goes on to the entry when the default table could not be saved; so does this.
        static_cast<void>(halloffame::ensureDefaultTable(store));
        return reported(store, halloffame::enterScore(store, args[2].toInt(), args[3]));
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
