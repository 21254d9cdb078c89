// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts' fonts: the family asked for is one the system lists, and the text looks as it did
// when Qt was left to substitute the missing faces itself.
#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks how the layouts' font family is picked, first from made-up lists and then against the
// fonts really installed. The listedFamily rows hand over the family wanted, its substitutes and a
// pretended system list, and compare only the returned name. The sameTextAsQtsOwnSubstitution rows
// go through installedFamily and fontAt instead, then compare the resolved face and the painted
// pixels with those of a font left to Qt's substitution table.
class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void listedFamily_data();
    void listedFamily();
    void sameTextAsQtsOwnSubstitution_data();
    void sameTextAsQtsOwnSubstitution();
};

void TestFonts::listedFamily_data() {
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QStringList>("substitutes");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("chosen");
    const QStringList liberation{u"Liberation Serif"_s, u"Tinos"_s};
    QTest::newRow("the real face, even beside its substitutes")
        << u"Times New Roman"_s << liberation
        << QStringList{u"Liberation Serif"_s, u"Times New Roman"_s} << u"Times New Roman"_s;
    // Case is ignored in the match, but the answer keeps the spelling asked for, not the one in
    // the system's list.
    QTest::newRow("the real face, listed in another case")
        << u"Times New Roman"_s << liberation << QStringList{u"times new roman"_s}
        << u"Times New Roman"_s;
    // The substitutes' order decides, not the system's: Tinos is listed first here, yet Liberation
    // Serif comes first among the substitutes and wins.
    QTest::newRow("the first substitute listed")
        << u"Times New Roman"_s << liberation << QStringList{u"Tinos"_s, u"Liberation Serif"_s}
        << u"Liberation Serif"_s;
    QTest::newRow("a later substitute, when the first is missing")
        << u"Times New Roman"_s << liberation << QStringList{u"DejaVu Serif"_s, u"tinos"_s}
        << u"Tinos"_s;
    QTest::newRow("nothing listed: left to Qt")
        << u"Times New Roman"_s << liberation << QStringList{u"DejaVu Serif"_s}
        << u"Times New Roman"_s;
    QTest::newRow("no substitutes")
        << u"Arial Narrow"_s << QStringList() << QStringList() << u"Arial Narrow"_s;
}

void TestFonts::listedFamily() {
    QFETCH(QString, wanted);
    QFETCH(QStringList, substitutes);
    QFETCH(QStringList, listed);
    QFETCH(QString, chosen);
    QCOMPARE(widgets::listedFamily(wanted, substitutes, listed), chosen);
}

void TestFonts::sameTextAsQtsOwnSubstitution_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("tile letter") << u"Times New Roman"_s << 12.0 << true;
    QTest::newRow("answer") << u"Times New Roman"_s << 8.25 << true;
    QTest::newRow("hall of fame") << u"Times New Roman"_s << 9.0 << true;
    QTest::newRow("tile value") << u"Arial Narrow"_s << 8.25 << false;
    QTest::newRow("window") << u"Liberation Sans"_s << 8.25 << false;
}

void TestFonts::sameTextAsQtsOwnSubstitution() {
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    const QString installed = widgets::installedFamily(family);
    // A family that came back only because nothing matched is not in the database, so the row
    // stops here and prints its name.
    QVERIFY2(QFontDatabase::families().contains(installed, Qt::CaseInsensitive),
             qPrintable(installed));
    const auto drawn = [](const QFont& font) {
        QImage image(240, 40, QImage::Format_RGB32);
        // A new QImage holds uninitialised memory, so without the fill two pictures of the same
        // text could differ.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(image.rect(), u"Quandril QZJ 1234567890 Tripple"_s);
        return image;
    };
    const QFont chosen = widgets::fontAt(family, points, bold);
    // What the layouts asked for before: the name as it stands, with Qt's substitution table
    // naming the Liberation faces.
    QFont::insertSubstitution(u"Times New Roman"_s, u"Liberation Serif"_s);
    QFont::insertSubstitution(u"Arial Narrow"_s, u"Liberation Sans Narrow"_s);
    QFont named(family);
    // Takes the size in pixels from the chosen font, so only the family can make a difference. It
    // relies on fontAt setting a pixel size, since pixelSize() is -1 for a font sized in points.
    named.setPixelSize(chosen.pixelSize());
    named.setBold(bold);
    // QFontInfo tells the face actually used. The QFont objects themselves may carry different
    // names, such as Liberation Serif and Times New Roman.
    QCOMPARE(QFontInfo(chosen).family(), QFontInfo(named).family());
    QCOMPARE(QFontInfo(chosen).styleName(), QFontInfo(named).styleName());
    QVERIFY(drawn(chosen) == drawn(named));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
