// SPDX-License-Identifier: GPL-3.0-or-later
// A game window built over fake services and a fixture word list, with its controls at hand.
#pragma once

#include "fakes.h"
#include "game/assembly.h"
#include "game/form1.h"
#include "platform/qt/qtfilesystem.h"
#include "platform/widgets/halloffamewindow.h"
#include "platform/widgets/inputbox.h"
#include "platform/widgets/services.h"
#include "widgets/presentation.h"
#include "widgets/statusbar.h"
#include "widgets/units.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace fakes {

// The real file calls, with the program directory moved to a temporary folder.
class FixtureFiles final : public platform::QtFileSystem {
public:
    QString programDirectory() const override { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Writes words.dat with every word followed by CR LF.
    void writeWords(const QStringList& words) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// Answers the name prompt as told and remembers how it was asked.
class ScriptedInputBox final : public platform::InputBox {
public:
    QString answer;
    int asked = 0;
    QWidget* parent = nullptr;
    QString prompt;
    QString title;
    QString defaultText;
    std::function<void()> whileOpen; // runs while the prompt is "on screen"

    QString ask(QWidget* over, const QString& p, const QString& t, const QString& d) override;
};

// Remembers every table the game shows instead of showing it.
class ShownHallOfFame final : public platform::HallOfFameWindow {
public:
    QList<halloffame::Table> shown;
    QList<std::optional<halloffame::Place>> entries; // the player's entry of each showing
    QWidget* parent = nullptr;
    std::function<void()> whileOpen; // runs while the window is "on screen"

    void show(const halloffame::Table& table, QWidget* over,
              const std::optional<halloffame::Place>& entry) override;
};

// Everything a window needs, all of it deterministic.
struct FakeServices {
    ScriptedRandom random;
    FixedClock clock;
    FixtureFiles files;
    FixedEnvironment environment;
    MemoryStorage storage{clock};
    ScriptedInputBox inputBox;
    ShownHallOfFame hallOfFame;

    platform::Services services() { return services(storage); }
    // The same with other player's files, the real ones for instance.
    platform::Services services(platform::Storage& other) {
        return {random, clock, files, environment, other, inputBox, hallOfFame};
    }
};

// The tooltip a widget's presentation gives it now; "" for none.
inline QString toolTipText(const QWidget* widget) {
    const widgets::Presentation* presentation = widgets::Presentation::find(widget);
    return presentation ? presentation->toolTip() : QString();
}

// What a screen reader reads after the widget's name.
inline QString descriptionOf(const QWidget* widget) {
    return QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget))
        ->text(QAccessible::Description);
}

// A place given in twips, at 15 twips a pixel, rounded.
inline QRect twipsRect(int left, int top, int width, int height) {
    return {(left + 7) / 15, (top + 7) / 15, (width + 7) / 15, (height + 7) / 15};
}

// Whether every label's and button's text shows whole in its place, laid out at scale times the
// size it was drawn for.
inline void verifyTextFits(const QWidget* window, double scale = 1.0) {
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // A label of no size is for the ear alone, such as an announcement's text.
        if (label->text().isEmpty() || label->objectName().startsWith(QStringLiteral("SB")) ||
            label->size().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(room.width()) <= room.height(),
                     qPrintable(label->objectName()));
        } else {
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= room.width() &&
                         metrics.height() <= room.height() + 3 * scale,
                     qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
        }
    }
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= room.width(),
                 qPrintable(button->text()));
    }
}

// Runs act on the next modal window to open within a few seconds, then makes sure it is closed.
// The watch belongs to the test that made it, so a window that never opens, or a check that
// fails while it is open, fails that test alone.
class WhenModalOpens {
public:
    explicit WhenModalOpens(std::function<void(QWidget*)> act)
        : act_(std::move(act)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                poll_.stop();
                seen_ = true;
                act_(window);
                // A check in act that failed returned before closing the window; close it here, or
                // the test would wait on it for ever.
                if (window->isVisible())
                    window->close();
            } else if (age_.hasExpired(5000)) {
                poll_.stop();
            }
        });
        age_.start();
        poll_.start(10);
    }
    bool seen() const { return seen_; }

private:
    std::function<void(QWidget*)> act_;
    QTimer poll_;
    QElapsedTimer age_;
    bool seen_ = false;
};

struct GameFixture {
    FakeServices fakes;
    std::unique_ptr<game::Form1> form;
    int recordTold = 0; // the deals of the record as last told on the window's side

    explicit GameFixture(const QStringList& words, platform::Storage* storage = nullptr) {
        fakes.files.writeWords(words);
        const platform::Services services = storage ? fakes.services(*storage) : fakes.services();
        form = std::make_unique<game::Form1>(services);
        game::assemble(*form, services);
        QObject::connect(&services.storage, &platform::Storage::recordRead,
                         [this](const record::Record& told) { recordTold = told.deals; });
    }

    // The record is told a moment after a deal: waits until it has told a record of deals, and so
    // is on show.
    [[nodiscard]] bool waitForRecord(int deals = 1) {
        return QTest::qWaitFor([&] { return recordTold >= deals; }, 5000);
    }

    template <typename T>
    T* control(const QString& name) const {
        T* widget = form->findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QString text(const QString& name) const { return control<QLabel>(name)->text(); }
    QLineEdit* answer(int r) const {
        return control<QLineEdit>(QStringLiteral("txtAnswer(%1)").arg(r));
    }
    QString rowScore(int r) const { return text(QStringLiteral("lblScore(%1)").arg(r)); }
    QString info(int r) const { return text(QStringLiteral("lblInfo(%1)").arg(r)); }
    QString total() const { return text(QStringLiteral("lblTotalScore")); }
    // What the status bar says has gone wrong with the player's files.
    QString notices() const { return control<widgets::StatusBar>(QStringLiteral("SB"))->notices(); }
    void click(const QString& button) const {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void type(int r, const QString& text) const {
        answer(r)->clear();
        QTest::keyClicks(answer(r), text);
    }
};

// Every row deals EXAMPLE with its letters in order (E X A M P L E), under the given bonuses. The
// list holds a few shorter answers too, PEA in mixed case; only EXAMPLE can be dealt.
struct ExampleBoard : GameFixture {
    static QStringList words() {
        return {QStringLiteral("example"), QStringLiteral("maple"), QStringLiteral("map"),
                QStringLiteral("lamp"),    QStringLiteral("Pea"),   QStringLiteral("axe")};
    }
    explicit ExampleBoard(const std::array<QString, 5>& codes = {QStringLiteral("---"),
                                                                 QStringLiteral("DW-"),
                                                                 QStringLiteral("TW-"),
                                                                 QStringLiteral("DL1"),
                                                                 QStringLiteral("---")},
                          platform::Storage* storage = nullptr)
        : GameFixture(words(), storage) {
        scriptNextDeal(codes);
        if (form->load())
            qFatal("the fixture word list did not load");
    }
    // The next New Game deals EXAMPLE everywhere again, under these bonuses.
    void scriptNextDeal(const std::array<QString, 5>& codes) {
        fakes.random.scriptDeal({0, 0, 0, 0, 0}, 1, codes);
    }
    void typeAll(const QStringList& answers) const {
        for (int r = 0; r < 5; ++r)
            type(r, answers.value(r));
    }
    QStringList boxes() const {
        QStringList texts;
        for (int r = 0; r < 5; ++r)
            texts << answer(r)->text();
        return texts;
    }
    QStringList scores() const {
        QStringList texts;
        for (int r = 0; r < 5; ++r)
            texts << rowScore(r);
        return texts;
    }
};

} // namespace fakes
