// SPDX-License-Identifier: GPL-3.0-or-later
// A note worked out when asked, as a label's tooltip and accessible description; a name or a
// description worked out when asked, as a screen reader is told them.
#include "computednote.h"

#include "widgets/accessibility.h"
#include "widgets/attached.h"
#include "widgets/tooltip.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>

namespace widgets {

namespace {

// What a widget is called and described as, riding on it as a child.
class SpokenTexts final : public QObject {
public:
    explicit SpokenTexts(QWidget* widget)
        : QObject(widget) {}
    std::function<QString()> name;
    std::function<QString()> description;
    std::function<bool()> invalid;
};

// A label, as Qt presents one, whose description is the note.
class ComputedNoteAccessible final : public QAccessibleWidget {
public:
    explicit ComputedNoteAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            if (const std::optional<QString> name = spokenName(widget()))
                return *name;
        }
        if (kind == QAccessible::Description)
            return spokenDescription(widget()).value_or(toolTipTextOf(widget()));
        const auto* label = qobject_cast<const QLabel*>(widget());
        if (kind == QAccessible::Name && label && widget()->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(kind);
    }
};

// A push button told by its caption, or the name given, and the description given; pressed as
// Qt's own button is.
class SpokenButtonAccessible final : public QAccessibleWidget {
public:
    explicit SpokenButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            if (widget()->accessibleName().isEmpty())
                return spokenName(widget()).value_or(QString(button()->text()).remove(u'&'));
        }
        if (kind == QAccessible::Description) {
            if (const std::optional<QString> description = spokenDescription(widget()))
                return *description;
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            if (button()->isEnabled())
                button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
};

} // namespace

void markComputedNote(QWidget* widget, std::function<QString()> note) {
    markNoted(widget);
    setToolTipNote(widget, std::move(note));
}

void setSpokenName(QWidget* widget, std::function<QString()> name) {
    attachOnce<SpokenTexts>(widget)->name = std::move(name);
}

void setSpokenDescription(QWidget* widget, std::function<QString()> description) {
    attachOnce<SpokenTexts>(widget)->description = std::move(description);
}

std::optional<QString> spokenName(const QWidget* widget) {
    const SpokenTexts* spoken = attachedTo<SpokenTexts>(widget);
    if (!spoken || !spoken->name)
        return std::nullopt;
    return spoken->name();
}

std::optional<QString> spokenDescription(const QWidget* widget) {
    const SpokenTexts* spoken = attachedTo<SpokenTexts>(widget);
    if (!spoken || !spoken->description)
        return std::nullopt;
    return spoken->description();
}

void setSpokenInvalid(QWidget* widget, std::function<bool()> invalid) {
    attachOnce<SpokenTexts>(widget)->invalid = std::move(invalid);
}

bool spokenInvalid(const QWidget* widget) {
    const SpokenTexts* spoken = attachedTo<SpokenTexts>(widget);
    return spoken && spoken->invalid && spoken->invalid();
}

QAccessibleInterface* computedNoteAccessibleFor(QWidget* widget) {
    // Whether or not its source is attached yet: an interface, once made, is kept.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return new SpokenButtonAccessible(button);
    return new ComputedNoteAccessible(widget);
}

} // namespace widgets
