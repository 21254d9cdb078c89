// Fixture files for the window tests.
#include "gamefixture.h"

#include <QFile>

namespace fakes {

void FixtureFiles::writeWords(const QStringList& words) const {
    QByteArray bytes;
    for (const QString& word : words)
        bytes += word.toLatin1() + "\r\n";
    writeFile(QStringLiteral("words.dat"), bytes);
}

void FixtureFiles::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace fakes
