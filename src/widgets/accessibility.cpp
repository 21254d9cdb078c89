// SPDX-License-Identifier: GPL-3.0-or-later
// Accessible interfaces for decorative widgets, the main window, notifications, line edits, labels
// whose description is worked out when read, and a grid of labels read as a table.
#include "accessibility.h"

#include "widgets/accessiblelineedit.h"
#include "widgets/accessiblelist.h"
#include "widgets/accessibletable.h"
#include "widgets/computednote.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace widgets {

namespace {

const char* const kDecorative = "quandrilDecorative";
const char* const kMainWindow = "quandrilMainWindow";
const char* const kNotification = "quandrilNotification";
const char* const kNoted = "quandrilNoted";
const char* const kFooter = "quandrilFooter";
const char* const kLineList = "quandrilLineList";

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

// A label read as a footer, by its text.
class FooterAccessible final : public QAccessibleWidget {
public:
    explicit FooterAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Footer) {}
    QString text(QAccessible::Text kind) const override {
        const auto* label = qobject_cast<const QLabel*>(widget());
        if (kind == QAccessible::Name && label && widget()->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Qt asks for every widget it is told about, whether or not a screen reader listens. The
    // marks are dynamic properties, looked for among the few the widget holds: a property looked
    // up by name is searched for among the class's own ones first.
    const QList<QByteArray> marks = widget->dynamicPropertyNames();
    if (marks.contains(kDecorative) && widget->property(kDecorative).toBool())
        return new DecorativeAccessible(widget);
    if (marks.contains(kMainWindow) && widget->property(kMainWindow).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (marks.contains(kNotification) && widget->property(kNotification).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (marks.contains(kFooter) && widget->property(kFooter).toBool())
        return new FooterAccessible(widget);
    if (marks.contains(kLineList) && widget->property(kLineList).toBool())
        return lineListAccessible(widget);
    if (widget->property(kNoted).toBool())
        return computedNoteAccessibleFor(widget);
    // Asked class by class, so a line edit of any subclass gets it once Qt reaches QLineEdit.
    if (className == QLatin1StringView("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit*>(widget));
    return tableAccessibleFor(widget);
}

// Qt tells a screen reader that a line edit's text is selected as the focus reaches it, before
// it tells of the focus, and Orca says the selection both times: the first is dropped.
QPointer<QObject> toldFocus;
QAccessible::UpdateHandler qtsHandler = nullptr;

void told(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus)
        toldFocus = event->object();
    else if (event->type() == QAccessible::TextSelectionChanged && event->object() &&
             event->object() != toldFocus && qobject_cast<QLineEdit*>(event->object()))
        return;
    // Qt's own way of telling, which a handler of one's own replaces.
    QAccessible::installUpdateHandler(qtsHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(told);
}

void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        qtsHandler = QAccessible::installUpdateHandler(told);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void markDecorative(QWidget* widget) {
    installFactory();
    widget->setProperty(kDecorative, true);
}

void markMainWindow(QWidget* window) {
    installFactory();
    window->setProperty(kMainWindow, true);
}

void markNotification(QWidget* widget) {
    installFactory();
    widget->setProperty(kNotification, true);
}

void markFooter(QWidget* label) {
    installFactory();
    label->setProperty(kFooter, true);
}

void markNoted(QWidget* widget) {
    installFactory();
    widget->setProperty(kNoted, true);
}

void markLineList(QWidget* widget) {
    installFactory();
    widget->setProperty(kLineList, true);
}

void markTable(QWidget* container, const QStringList& columns) {
    installFactory();
    makeTable(container, columns);
}

} // namespace widgets
