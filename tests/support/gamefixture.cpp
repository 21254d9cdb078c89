// SPDX-License-Identifier: GPL-3.0-or-later
// Fixture files for the window tests.
#include "gamefixture.h"

#include <QFile>

namespace fakes {

void FixtureFiles::writeWords(const QStringList& words) const {
    QByteArray bytes;
    // Latin-1 gives one byte a character, so "map" and "axe" make 10 bytes; an empty list leaves
    // an empty file.
    for (const QString& word : words)
        bytes += word.toLatin1() + "\r\n";
    writeFile(QStringLiteral("words.dat"), bytes);
}

void FixtureFiles::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    // A failed check returns from this function alone, so the caller still runs on.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString ScriptedInputBox::ask(QWidget* over, const QString& p, const QString& t, const QString& d) {
    ++asked;
    parent = over;
    prompt = p;
    title = t;
    defaultText = d;
    // Runs after the fields are set, so it can read them, and before answer is returned, so it can
    // still change it.
    if (whileOpen)
        whileOpen();
    return answer;
}

void ShownHallOfFame::show(const halloffame::Table& table, QWidget* over,
                           const std::optional<halloffame::Place>& entry) {
    // Appended together, so shown and entries keep matching indexes.
    shown << table;
    entries << entry;
    parent = over;
    if (whileOpen)
        whileOpen();
}

} // namespace fakes
