// A game window built over fake services and a fixture word list, with its controls at hand.
#pragma once

#include "fakes.h"
#include "game/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace fakes {

struct GameFixture {
    FakeServices fakes;
    std::unique_ptr<game::Form1> form;

    explicit GameFixture(const QStringList& words) {
        fakes.files.writeWords(words);
        form = std::make_unique<game::Form1>(fakes.services());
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
    void click(const QString& button) const {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void type(int r, const QString& text) const {
        answer(r)->clear();
        QTest::keyClicks(answer(r), text);
    }
};

} // namespace fakes
