// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a player finds it on a machine whose files do their worst (another program holding
// the record, a disk slow to sync, a stuck game holding the hall of fame's lock, huge files):
// started as main() starts it, then made to check, deal, show the hall of fame and enter a score
// a few times. It prints how long the window took to open and, of every press, the longest wait
// from the press to the repaint of what it shows: the game window, the hall of fame, the prompt.
#include "game/form1.h"
#include "game/rungame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

QElapsedTimer sinceStart;

[[noreturn]] void giveUp(const char* why) {
    std::fprintf(stderr, "responsiveness_probe: %s\n", why);
    ::_exit(1);
}

// Times each press to the first paint of the window it is for, and then does what comes next.
// Presses that open a modal window return only once it is closed, so each step is driven from
// the events it waits for.
class Presses final : public QObject {
public:
    explicit Presses(game::Form1& form)
        : form_(form) {
        QCoreApplication::instance()->installEventFilter(this);
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(60000);
        connect(&watchdog_, &QTimer::timeout, this,
                [] { giveUp("no repaint a minute after a press"); });
    }
    double longest() const { return longest_; }

    // Presses button, or OK of the prompt open now, and times it to the first paint of a window
    // that next() says is the one; then runs then.
    void press(QAbstractButton* button, std::function<bool(QWidget*)> shows,
               std::function<void()> then) {
        shows_ = std::move(shows);
        then_ = std::move(then);
        clock_.start();
        QTimer::singleShot(0, button, [this, button] {
            button->click();
            // A press that changes nothing on show brings no repaint of its own.
            form_.update();
        });
        watchdog_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !shows_ || !watched->isWidgetType() ||
            !shows_(static_cast<QWidget*>(watched)->window()))
            return false;
        longest_ = std::max(longest_, double(clock_.nsecsElapsed()) / 1e6);
        shows_ = nullptr;
        watchdog_.stop();
        // After the paint, from the event loop of whatever window is open.
        QTimer::singleShot(0, this, std::exchange(then_, nullptr));
        return false;
    }

private:
    game::Form1& form_;
    QElapsedTimer clock_;
    QTimer watchdog_;
    std::function<bool(QWidget*)> shows_;
    std::function<void()> then_;
    double longest_ = 0;
};

QPushButton* button(QWidget& window, const char* name) {
    auto* found = window.findChild<QPushButton*>(QLatin1StringView(name));
    if (!found)
        giveUp("a button is missing");
    return found;
}

// The row's word from the word list, typed into its box, so that a check scores above the
// starting table and a give-up enters it.
void typeAWord(game::Form1& form) {
    QString letters = form.quandrilWords()[0];
    std::sort(letters.begin(), letters.end());
    const wordlist::WordList& words = form.dictWords();
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words.entry(i).size() != 7)
            continue;
        QString entry = QString::fromLatin1(words.entry(i)).toUpper();
        QString sorted = entry;
        std::sort(sorted.begin(), sorted.end());
        if (sorted == letters) {
            form.findChild<QLineEdit*>(QStringLiteral("txtAnswer(0)"))->setText(entry);
            return;
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    sinceStart.start();
    return game::runGame(argc, argv, [](game::Form1& form) {
        QTimer::singleShot(0, &form, [&form] {
            const double opened = double(sinceStart.nsecsElapsed()) / 1e6;
            auto* presses = new Presses(form);
            const auto isForm = [&form](QWidget* window) { return window == &form; };
            const auto isModal = [](QWidget* window) {
                return window == QApplication::activeModalWidget();
            };
            const auto closeModal = [] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            };
            auto steps = std::make_shared<QList<std::function<void()>>>();
            const auto next = [steps] {
                if (!steps->isEmpty())
                    steps->takeFirst()();
            };
            // A check sets the definitions reading; New Game records the deal and shows the
            // record; Hi Scores reads the hall of fame; a give-up with a score that enters it
            // asks for a name and writes the table.
            for (int round = 0; round < 3; ++round) {
                *steps << [=, &form] {
                    presses->press(button(form, "Command1"), isForm, next);
                } << [=, &form] {
                    presses->press(button(form, "Command3"), isForm, next);
                } << [=, &form] {
                    presses->press(button(form, "Command4"), isModal, [=] {
                        closeModal();
                        QTimer::singleShot(0, next);
                    });
                } << [=, &form] {
                    typeAWord(form);
                    presses->press(button(form, "Command1"), isForm, next);
                } << [=, &form] {
                    presses->press(button(form, "Command2"), isModal, [=] {
                        // The prompt: OK, timed to the hall of fame it opens.
                        auto* prompt =
                            qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                        if (!prompt)
                            giveUp("no name prompt");
                        prompt->setTextValue(QStringLiteral("Probe"));
                        auto* ok = prompt->findChild<QAbstractButton*>();
                        for (auto* each : prompt->findChildren<QPushButton*>()) {
                            if (each->isDefault())
                                ok = each;
                        }
                        presses->press(
                            ok,
                            [prompt](QWidget* window) {
                                return window == QApplication::activeModalWidget() &&
                                       window != prompt;
                            },
                            [=] {
                                closeModal();
                                QTimer::singleShot(0, next);
                            });
                    });
                };
            }
            *steps << [=, &form] {
                std::printf("opened_ms=%.1f longest_click_ms=%.1f\n", opened, presses->longest());
                std::fflush(stdout);
                // What is left to write is the storage's to finish, as when the window closes.
                form.close();
            };
            next();
        });
        return true;
    });
}
