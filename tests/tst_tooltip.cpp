// SPDX-License-Identifier: GPL-3.0-or-later
// The game's tooltips: where they go, how wide they are, what they show and at what size, and when
// they go away.
#include "gamefixture.h"
#include "record/record.h"
#include "widgets/boardscaler.h"
#include "widgets/presentation.h"
#include "widgets/sharechart.h"
#include "widgets/tooltip.h"
#include "wordlist/definitions.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// What hovering over the widget does, at its centre.
bool askForToolTip(QWidget* widget) {
    const QPoint centre = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    return QApplication::sendEvent(widget, &event) && event.isAccepted();
}

QRect room() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestToolTip : public QObject {
    Q_OBJECT
private slots:
    void placedBesideTheWidget_data();
    void placedBesideTheWidget();
    void measure_data();
    void measure();
    void plainTextAndChart();
    void goesWhenThePlayerMovesOn();
    void followsTheBoardsZoom();
    void wrapsLongTextsWithinTheScreen();
    void wholeAndBesideAtEverySize_data();
    void wholeAndBesideAtEverySize();
    void shortenedByWholeLines();
};

void TestToolTip::placedBesideTheWidget_data() {
    QTest::addColumn<QSize>("tip");
    QTest::addColumn<QRect>("widget");
    QTest::addColumn<int>("pointerX");
    QTest::addColumn<QPoint>("place");
    // On a screen of 1024 x 768, just right of the pointer and just under the widget...
    QTest::newRow("below") << QSize(200, 100) << QRect(100, 100, 50, 20) << 120 << QPoint(122, 124);
    // ...over it where the room below is too short...
    QTest::newRow("above") << QSize(200, 100) << QRect(100, 700, 50, 20) << 120 << QPoint(122, 596);
    // ...and on the screen across.
    QTest::newRow("kept on the screen")
        << QSize(200, 100) << QRect(950, 300, 60, 20) << 1000 << QPoint(824, 324);
    QTest::newRow("kept on the screen at the left")
        << QSize(200, 100) << QRect(-40, 300, 60, 20) << -10 << QPoint(0, 324);
    // Held by neither side: on the side with more room, which its text is shortened to.
    QTest::newRow("more room below")
        << QSize(200, 500) << QRect(100, 300, 50, 20) << 120 << QPoint(122, 324);
    QTest::newRow("more room above")
        << QSize(200, 500) << QRect(100, 460, 50, 20) << 120 << QPoint(122, 0);
}

void TestToolTip::placedBesideTheWidget() {
    QFETCH(QSize, tip);
    QFETCH(QRect, widget);
    QFETCH(int, pointerX);
    QFETCH(QPoint, place);
    const QRect screen(0, 0, 1024, 768);
    QCOMPARE(widgets::toolTipPlace(tip, pointerX, widget, screen), place);
    if (tip.height() > 200)
        QCOMPARE(widgets::toolTipRoomHeight(widget, screen), widget.top() < 384 ? 444 : 456);
}

void TestToolTip::measure_data() {
    QTest::addColumn<int>("averageCharWidth");
    QTest::addColumn<int>("roomWidth");
    QTest::addColumn<int>("measure");
    QTest::newRow("sixty characters") << 6 << 1024 << 360;
    QTest::newRow("at twice the size") << 12 << 1920 << 720;
    QTest::newRow("never past six tenths of the screen") << 12 << 1024 << 614;
}

void TestToolTip::measure() {
    QFETCH(int, averageCharWidth);
    QFETCH(int, roomWidth);
    QFETCH(int, measure);
    QCOMPARE(widgets::toolTipMeasure(averageCharWidth, roomWidth), measure);
}

void TestToolTip::plainTextAndChart() {
    QWidget window;
    auto* panel = new QLabel(u"Last deal"_s, &window);
    auto* other = new QLabel(u"Score"_s, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Text that looks like markup is shown as it stands, the chart under it.
    const QString text = u"Your record: 2 deals.\n<b>Share</b>: 50%, 100%."_s;
    widgets::Presentation::of(panel).setToolTip(text);
    widgets::Presentation::of(panel).setChart({50, 100}, 20);
    QVERIFY(askForToolTip(panel));
    const QFrame* shown = widgets::shownToolTip();
    QVERIFY(shown);
    QCOMPARE(widgets::shownToolTipText(), text);
    const auto* label = shown->findChild<QLabel*>();
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), text);
    const auto* chart = shown->findChild<widgets::ShareChart*>();
    QCOMPARE(chart->shares(), (QList<int>{50, 100}));
    QVERIFY(chart->isVisible() && chart->height() > 0);

    // An empty line stays one line.
    QCOMPARE(widgets::wrappedLines(u"Row 5.\n\nYour record."_s, label->font(), 400),
             (QStringList{u"Row 5."_s, QString(), u"Your record."_s}));

    // Without a chart, the text alone; a note worked out as it is shown.
    int asked = 0;
    widgets::Presentation::of(other).setToolTip([&asked] { return u"asked %1"_s.arg(++asked); });
    QVERIFY(askForToolTip(other));
    QCOMPARE(widgets::shownToolTipText(), u"asked 1"_s);
    QVERIFY(!widgets::shownToolTip()->findChild<widgets::ShareChart*>()->isVisible());
    // Nothing to say, no tooltip.
    widgets::Presentation::of(other).setToolTip([] { return QString(); });
    askForToolTip(other);
    QVERIFY(!widgets::shownToolTip());
}

void TestToolTip::goesWhenThePlayerMovesOn() {
    QWidget window;
    auto* panel = new QLabel(u"Last deal"_s, &window);
    widgets::Presentation::of(panel).setToolTip(u"Row 1: HICCUPS."_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(askForToolTip(panel));
    QVERIFY(widgets::shownToolTip());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel, &leave);
    QVERIFY(!widgets::shownToolTip());
    QVERIFY(askForToolTip(panel));
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(!widgets::shownToolTip());
}

// At one and a half times the board's size, the row score's tooltip is one and a half times the
// size of the plain one.
void TestToolTip::followsTheBoardsZoom() {
    fakes::ExampleBoard board({u"DW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    board.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.form.get()));
    board.type(0, u"example"_s);
    board.click(u"Command1"_s);
    auto* score = board.control<QLabel>(u"lblScore(0)"_s);
    QVERIFY(askForToolTip(score));
    const QFont plain = widgets::shownToolTip()->font();
    QCOMPARE(QFontInfo(plain).pointSizeF(), QFontInfo(QToolTip::font()).pointSizeF());
    widgets::hideToolTip();

    const QSize laidOut = board.form->size();
    if (room().width() < 1.5 * laidOut.width() || room().height() < 1.5 * laidOut.height())
        QSKIP("the screen is too small for the board at one and a half times its size");
    board.form->resize(laidOut * 1.5);
    QTRY_VERIFY(qAbs(board.form->findChild<widgets::BoardScaler*>()->factor() - 1.5) < 0.01);
    QVERIFY(askForToolTip(score));
    QVERIFY(qAbs(widgets::shownToolTip()->font().pointSizeF() - 1.5 * plain.pointSizeF()) < 0.1);
    widgets::hideToolTip();
}

// A long text wraps at the measure, a word longer than the measure breaks, and the tooltip is
// never wider than six tenths of the screen.
void TestToolTip::wrapsLongTextsWithinTheScreen() {
    QWidget window;
    auto* panel = new QLabel(u"Last deal"_s, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString sentence = u"A give-up now offers 193, from the last check: rows 2 and 4 have "
                             u"changed since, and this sentence runs on for a good while longer "
                             u"than any player would like to read on one line."_s;
    for (const QString& text : {sentence, QString(3000, u'W')}) {
        widgets::Presentation::of(panel).setToolTip(text);
        QVERIFY(askForToolTip(panel));
        const QFrame* shown = widgets::shownToolTip();
        QVERIFY(shown);
        QVERIFY2(shown->width() <= room().width() * 6 / 10,
                 qPrintable(u"%1 px on a screen of %2"_s.arg(shown->width()).arg(room().width())));
        const auto* label = shown->findChild<QLabel*>();
        QVERIFY(label->height() > 2 * label->fontMetrics().height()); // wrapped
        QVERIFY2(label->width() <= 60 * label->fontMetrics().averageCharWidth(),
                 qPrintable(
                     u"%1 %2"_s.arg(label->width()).arg(label->fontMetrics().averageCharWidth())));
        widgets::hideToolTip();
    }
}

namespace {

QString withoutSpace(QString text) {
    text.remove(QRegularExpression(u"[\\s\u200B]"_s));
    return text;
}

// The tooltip on show stands whole on the screen, beside widget: each line of its text within its
// label, the label and the chart within the frame and apart, and its words those of text, all of
// them or the first of them and then a note of how many lines more.
void verifyWholeBeside(const QWidget* widget, const QString& text) {
    const QFrame* shown = widgets::shownToolTip();
    QVERIFY(shown);
    const QString name = widget->objectName();
    const QRect tip = shown->frameGeometry();
    const QRect screen = widget->screen()->availableGeometry();
    QVERIFY2(screen.contains(tip),
             qPrintable(u"%1: the tooltip at %2,%3 %4 x %5 leaves the screen"_s.arg(name)
                            .arg(tip.x())
                            .arg(tip.y())
                            .arg(tip.width())
                            .arg(tip.height())));
    const QRect at(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const int below = tip.top() - at.bottom() - 1;
    const int above = at.top() - tip.bottom() - 1;
    QVERIFY2((below >= 0 && below <= 8) || (above >= 0 && above <= 8),
             qPrintable(
                 u"%1: the tooltip stands %2 px below or %3 px above it"_s.arg(name).arg(below).arg(
                     above)));
    QVERIFY2(tip.left() <= at.right() && tip.right() >= at.left(),
             qPrintable(u"%1: the tooltip is not across from it"_s.arg(name)));

    const auto* label = shown->findChild<QLabel*>();
    const QFontMetrics metrics(label->font());
    const QRect inside = shown->contentsRect();
    QVERIFY2(inside.contains(label->geometry()), qPrintable(name));
    QVERIFY2(label->height() >=
                 metrics.boundingRect(QRect(), Qt::AlignLeft, label->text()).height(),
             qPrintable(u"%1: the text is cut at the bottom"_s.arg(name)));
    QStringList lines = label->text().split(u'\n');
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= label->width(),
                 qPrintable(u"%1: cut at the right: %2"_s.arg(name, line)));
    const auto* chart = shown->findChild<widgets::ShareChart*>();
    if (chart->isVisible()) {
        QVERIFY2(inside.contains(chart->geometry()), qPrintable(name));
        QVERIFY(!chart->geometry().intersects(label->geometry()));
    }

    const QString whole = withoutSpace(text);
    const qsizetype note = lines.indexOf(QRegularExpression(u"^… and \\d+ more lines?: .*"_s));
    if (note < 0) {
        QCOMPARE(withoutSpace(lines.join(QString())), whole);
        return;
    }
    const QString kept = withoutSpace(lines.mid(0, note).join(QString()));
    QVERIFY2(whole.startsWith(kept), qPrintable(name));
    // The lines hidden, counted as wrapped.
    const int hidden = QRegularExpression(u"\\d+"_s).match(lines.at(note)).captured().toInt();
    const int measure = widgets::toolTipMeasure(metrics.averageCharWidth(), screen.width());
    QCOMPARE(note + hidden, widgets::wrappedLines(text, label->font(), measure).size());
}

} // namespace

// Every tooltip of a finished deal, at every size of the window from the smallest to the whole
// screen, in each corner: whole, and beside what it explains.
void TestToolTip::wholeAndBesideAtEverySize_data() {
    QTest::addColumn<QSize>("size"); // 0 x 0: the smallest; -1 x -1: maximised
    QTest::newRow("smallest") << QSize(0, 0);
    QTest::newRow("600 x 560") << QSize(600, 560);
    QTest::newRow("700 x 640") << QSize(700, 640);
    QTest::newRow("824 x 693") << QSize(824, 693);
    QTest::newRow("900 x 800") << QSize(900, 800);
    QTest::newRow("1100 x 1000") << QSize(1100, 1000);
    QTest::newRow("maximised") << QSize(-1, -1);
}

void TestToolTip::wholeAndBesideAtEverySize() {
    QFETCH(QSize, size);
    fakes::ExampleBoard board({u"TW-"_s, u"DL1"_s, u"---"_s, u"DW-"_s, u"---"_s});
    record::RecordedDeal earlier;
    earlier.finished = board.fakes.clock.now().addDays(-3);
    earlier.score = 120;
    earlier.best = 200;
    earlier.answers = {u"EXAMPLE"_s, u"MAPLE"_s};
    for (int i = 0; i < 25; ++i)
        board.fakes.storage.deals << earlier;
    // Definitions long enough that the finished deal's details fill a small screen.
    QByteArray definitions = "quandril-definitions 2\n";
    for (const char* word : {"example", "maple", "map", "lamp", "pea", "axe"})
        definitions += QByteArray(word) + "\t" +
                       QByteArray("a gloss that runs on and on for as long as a player would "
                                  "never want to read in one go, ")
                           .repeated(4) +
                       "\n";
    board.fakes.files.writeFile(u"definitions.dat"_s, definitions);
    board.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.form.get()));
    const QRect screen = board.form->screen()->availableGeometry();
    if (size.width() > screen.width() || size.height() > screen.height())
        QSKIP("larger than the screen");
    QSignalSpy defined(board.form->findChild<wordlist::DefinitionsOnDemand*>(),
                       &wordlist::DefinitionsOnDemand::ready);
    board.typeAll({u"example"_s, u"maple"_s, u"lamp"_s, u"pea"_s, u"axe"_s});
    board.click(u"Command1"_s);
    QVERIFY(defined.wait());
    board.type(1, u"map"_s); // a row changed since the check
    board.click(u"Command2"_s);
    QVERIFY(board.waitForRecord(26));

    auto* form = board.form.get();
    if (size == QSize(-1, -1)) {
        form->showMaximized();
        QTRY_COMPARE(form->frameGeometry().size(), screen.size());
    } else {
        form->resize(size.isEmpty() ? form->minimumSize() : size);
    }
    QStringList names{u"lblTotalScore"_s, u"SB.Panels(2)"_s, u"Command2"_s};
    for (int r = 0; r < 5; ++r)
        names << u"lblScore(%1)"_s.arg(r) << u"lblInfo(%1)"_s.arg(r);
    const QList<QPoint> corners{screen.topLeft(), screen.bottomRight() -
                                                      QPoint(form->frameGeometry().width(),
                                                             form->frameGeometry().height()) +
                                                      QPoint(1, 1)};
    for (const QPoint& corner : corners) {
        if (!form->isMaximized())
            form->move(corner);
        QCoreApplication::processEvents();
        for (const QString& name : names) {
            auto* widget = board.control<QWidget>(name);
            const QString text = fakes::toolTipText(widget);
            if (text.isEmpty())
                continue;
            QVERIFY2(askForToolTip(widget), qPrintable(name));
            verifyWholeBeside(widget, text);
            if (QTest::currentTestFailed())
                return;
            widgets::hideToolTip();
        }
    }
}

// Where the screen cannot hold the whole text, it is shortened by whole lines, to a note of how
// many there are more.
void TestToolTip::shortenedByWholeLines() {
    QWidget window;
    auto* panel = new QLabel(u"Last deal"_s, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList many;
    for (int i = 1; i <= 400; ++i)
        many << u"Line %1 of the details."_s.arg(i);
    const QString text = many.join(u'\n');
    widgets::Presentation::of(panel).setToolTip(text);
    widgets::Presentation::of(panel).setChart({50, 100}, 20);
    QVERIFY(askForToolTip(panel));
    verifyWholeBeside(panel, text);
    const QStringList shown = widgets::shownToolTip()->findChild<QLabel*>()->text().split(u'\n');
    QVERIFY(shown.size() < 400);
    QCOMPARE(shown.first(), u"Line 1 of the details."_s);
    const qsizetype kept = shown.indexOf(QRegularExpression(u"^… and .*"_s));
    QCOMPARE(shown.mid(kept).join(u' '), widgets::moreLinesNote(400 - kept));
    QVERIFY(widgets::shownToolTip()->findChild<widgets::ShareChart*>()->isVisible());
    widgets::hideToolTip();
}

QTEST_MAIN(TestToolTip)
#include "tst_tooltip.moc"
