// SPDX-License-Identifier: GPL-3.0-or-later
// A control's presentation, and the accessible interfaces made from it.
#include "presentation.h"

#include "widgets/accessiblelineedit.h"
#include "widgets/accessiblelist.h"
#include "widgets/accessibletable.h"
#include "widgets/tooltip.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolTip>

namespace widgets {

namespace {

class DecorativeAccessible final : public QAccessibleWidget {
public:
    explicit DecorativeAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// A label or a footer, named by its text unless its presentation names it, and described by its
// presentation.
class LabelAccessible final : public QAccessibleWidget {
public:
    LabelAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        const Presentation* presentation = Presentation::find(widget());
        if (kind == QAccessible::Name) {
            if (std::optional<QString> name = presentation->name())
                return *name;
            const auto* label = qobject_cast<const QLabel*>(widget());
            if (label && widget()->accessibleName().isEmpty())
                return label->text();
        }
        if (kind == QAccessible::Description) {
            if (std::optional<QString> description = presentation->description())
                return *description;
        }
        return QAccessibleWidget::text(kind);
    }
};

// A push button told by its caption, or the name given, and the description given; pressed as
// Qt's own button is.
class ButtonAccessible final : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        const Presentation* presentation = Presentation::find(widget());
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return presentation->name().value_or(QString(button()->text()).remove(u'&'));
        if (kind == QAccessible::Description) {
            if (std::optional<QString> description = presentation->description())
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

QAccessibleInterface* presented(QWidget* widget, const Presentation& presentation) {
    switch (presentation.role()) {
    case Presentation::Role::Decorative:
        return new DecorativeAccessible(widget);
    case Presentation::Role::Window:
        return new QAccessibleWidget(widget, QAccessible::Window);
    case Presentation::Role::Notification:
        return new QAccessibleWidget(widget, QAccessible::Notification);
    case Presentation::Role::Footer:
        return new LabelAccessible(widget, QAccessible::Footer);
    case Presentation::Role::Lines:
        return lineListAccessible(widget);
    case Presentation::Role::Own:
        break;
    }
    // A cell of a table is one, whatever else it tells.
    if (QAccessibleInterface* part = tableAccessibleFor(widget))
        return part;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return new LineEditAccessible(edit);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return new ButtonAccessible(button);
    return new LabelAccessible(widget, QAccessible::StaticText);
}

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    // Qt asks class by class, from the widget's own up to QObject, for every widget it is told
    // about: the first question decides.
    if (!object || !object->isWidgetType() ||
        className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (const Presentation* presentation = Presentation::find(widget))
        return presented(widget, *presentation);
    // Every line edit, the name prompt's too, has its text read whole.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return new LineEditAccessible(edit);
    return tableAccessibleFor(widget);
}

// What a screen reader has been told has the focus; whatever else changes in a line edit is for
// the one that has it.
QPointer<QObject> toldFocus;
QAccessible::UpdateHandler qtsHandler = nullptr;
int windowWrites = 0; // WindowWrites alive

bool isNoise(const QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        break;
    default:
        return false;
    }
    QObject* object = event->object();
    // Qt tells of the selection as the focus reaches a line edit, before it tells of the focus;
    // of the selection dropped and the caret moved as the focus leaves it; of the text changed
    // and the caret moved as the game empties a box. Orca says each, and takes a box that
    // changes, once it has the focus, for the focus come, so that it then says nothing of the
    // real one. Only what the player does in the box the focus is in is told.
    if (!qobject_cast<QLineEdit*>(object))
        return false;
    return windowWrites > 0 || object != QApplication::focusWidget() ||
           (event->type() == QAccessible::TextSelectionChanged && object != toldFocus);
}

void told(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus)
        toldFocus = event->object();
    else if (isNoise(event))
        return;
    // Qt's own way of telling, which a handler of one's own replaces.
    QAccessible::installUpdateHandler(qtsHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(told);
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        qtsHandler = QAccessible::installUpdateHandler(told);
        return true;
    }();
    Q_UNUSED(installed);
}

WindowWrites::WindowWrites() {
    ++windowWrites;
}

WindowWrites::~WindowWrites() {
    --windowWrites;
}

Presentation::Presentation(QWidget* widget, Role role)
    : QObject(widget)
    , role_(role) {
    widget->installEventFilter(this);
}

Presentation& Presentation::of(QWidget* widget, Role role) {
    installAccessibility();
    if (const Presentation* found = find(widget))
        return *const_cast<Presentation*>(found);
    return *new Presentation(widget, role);
}

const Presentation* Presentation::find(const QWidget* widget) {
    return widget ? widget->findChild<Presentation*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QWidget* Presentation::widget() const {
    return static_cast<QWidget*>(parent());
}

void Presentation::setName(const std::function<QString()>& name) {
    name_ = name;
}

void Presentation::setDescription(const std::function<QString()>& description) {
    description_ = description;
}

void Presentation::setToolTip(const std::function<QString()>& toolTip) {
    toolTip_ = toolTip;
}

void Presentation::setToolTip(const QString& toolTip) {
    setToolTip([toolTip] { return toolTip; });
}

void Presentation::setChart(const QList<int>& shares, int columns) {
    shares_ = shares;
    columns_ = columns;
}

void Presentation::setLines(const std::function<QStringList()>& lines) {
    lines_ = lines;
}

void Presentation::setInvalid(const std::function<bool()>& invalid) {
    invalid_ = invalid;
}

std::optional<QString> Presentation::name() const {
    return name_ ? std::optional(name_()) : std::nullopt;
}

std::optional<QString> Presentation::description() const {
    if (description_)
        return description_();
    // What the mouse is shown is what a screen reader is told.
    if (toolTip_)
        return toolTip_();
    return std::nullopt;
}

QString Presentation::toolTip() const {
    return toolTip_ ? toolTip_() : QString();
}

QStringList Presentation::lines() const {
    if (lines_)
        return lines_();
    QStringList lines;
    if (std::optional<QString> name = this->name())
        lines << *name;
    else if (const auto* label = qobject_cast<const QLabel*>(widget()))
        lines << label->text();
    for (const QString& line : description().value_or(QString()).split(u'\n'))
        lines << line.trimmed();
    lines.removeAll(QString());
    return lines;
}

bool Presentation::invalid() const {
    return invalid_ && invalid_();
}

bool Presentation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || watched != parent())
        return QObject::eventFilter(watched, event);
    // Shown as the game shows every tooltip, never as Qt would show the widget's own.
    QToolTip::hideText();
    showToolTip(widget(), toolTip(), static_cast<QHelpEvent*>(event)->globalPos());
    return true;
}

} // namespace widgets
