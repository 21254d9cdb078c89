// SPDX-License-Identifier: GPL-3.0-or-later
// A logout while the name prompt is open: the game ends as a close of its window does, and keeps
// the entry and the deal. A suite of its own, since the end of a session lasts for the process.
#include "gamefixture.h"
#include "platform/widgets/application.h"
#include "platform/widgets/qthalloffamewindow.h"
#include "platform/widgets/qtinputbox.h"

#include <QApplication>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Counts the hall-of-fame windows shown.
class HallOfFameWatch final : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        shown += event->type() == QEvent::Show && watched->inherits("halloffame::Form2");
        return false;
    }
};

} // namespace

class TestEnding : public QObject {
    Q_OBJECT
private slots:
    void logoutDuringTheNamePrompt();
};

void TestEnding::logoutDuringTheNamePrompt() {
    fakes::FakeServices fakes;
    fakes.files.writeWords(fakes::ExampleBoard::words());
    fakes.environment.values.insert(u"username"_s, u"Ann"_s);
    fakes.random.scriptDeal({0, 0, 0, 0, 0}, 1, {u"TW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    // The prompt and the hall of fame as the player sees them.
    platform::QtInputBox prompt;
    platform::QtHallOfFameWindow hallOfFame;
    const platform::Services services{fakes.random,  fakes.clock, fakes.files, fakes.environment,
                                      fakes.storage, prompt,      hallOfFame};
    game::Form1 form(services);
    game::assemble(form, services);
    platform::closeOnTermination(&form);
    QVERIFY(!form.load());
    QTest::keyClicks(form.findChild<QLineEdit*>(u"txtAnswer(0)"_s), u"example"_s);
    form.findChild<QPushButton*>(u"Command1"_s)->click();

    // The desktop ends the session while the prompt waits for a name.
    HallOfFameWatch watch;
    qApp->installEventFilter(&watch);
    bool prompted = false;
    const fakes::WhenModalOpens logout([&prompted](QWidget* window) {
        prompted = window->inherits("QInputDialog");
        ::raise(SIGTERM);
        // Let go of by the game, not by this test.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 5000);
    });
    form.findChild<QPushButton*>(u"Command2"_s)->click();
    QVERIFY(prompted);
    QTRY_VERIFY(!form.isVisible());
    QVERIFY(platform::sessionEnding());
    // Entered under the name a cancelled prompt gives, the deal recorded, no window shown.
    QCOMPARE(fakes.storage.stored.value(u"Name01"_s), u"Ann"_s);
    QCOMPARE(fakes.storage.stored.value(u"Score01"_s), u"104"_s);
    // Given up on, not closed; the board dealt after it never was on show.
    QTRY_COMPARE(fakes.storage.deals.size(), 1);
    QCOMPARE(fakes.storage.deals[0].score, 104);
    QCOMPARE(fakes.storage.deals[0].ending, record::Ending::Played);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(watch.shown, 0);
}

QTEST_MAIN(TestEnding)
#include "tst_ending.moc"
