// Fixture files for the fakes.
#include "fakes.h"

#include <QFile>
#include <QtTest>

namespace fakes {

void ScriptedRandom::scriptDeal(const std::array<int, 5>& words, int dealable,
                                const std::array<QString, 5>& codes) {
    for (const int word : words) {
        script({pick(word, dealable)});
        for (int p = 0; p < 7; ++p)
            script({pick(p, 7)});
    }
    for (const QString& code : codes) {
        const int band = code == u"---"           ? 0
                         : code.startsWith(u"DL") ? 400
                         : code.startsWith(u"TL") ? 600
                         : code == u"DW-"         ? 700
                                                  : 900;
        script({pick(band, 1000)});
        if (band == 400 || band == 600)
            script({pick(code.at(2).digitValue() - 1, 7)});
    }
}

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
