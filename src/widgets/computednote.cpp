// The note's source rides on the widget as a child object, which also filters its tooltip events.
#include "computednote.h"

#include "widgets/accessibility.h"
#include "widgets/controls.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace widgets {

namespace {

class NoteSource final : public QObject {
public:
    NoteSource(QWidget* widget, std::function<QString()> note)
        : QObject(widget)
        , note_(std::move(note)) {
        widget->installEventFilter(this);
    }

    QString note() const { return note_(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || watched != parent())
            return QObject::eventFilter(watched, event);
        auto* widget = static_cast<QWidget*>(watched);
        const QString text = note();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainToolTip(text),
                               widget);
        return true;
    }

private:
    std::function<QString()> note_;
};

const NoteSource* sourceOf(const QWidget* widget) {
    return widget->findChild<NoteSource*>(QString(), Qt::FindDirectChildrenOnly);
}

// A label, as Qt presents one, whose description is the note.
class ComputedNoteAccessible final : public QAccessibleWidget {
public:
    explicit ComputedNoteAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description) {
            const NoteSource* source = sourceOf(widget());
            return source ? source->note() : QString();
        }
        const auto* label = qobject_cast<const QLabel*>(widget());
        if (kind == QAccessible::Name && label && widget()->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

void markComputedNote(QWidget* widget, std::function<QString()> note) {
    markNoted(widget);
    new NoteSource(widget, std::move(note));
}

QAccessibleInterface* computedNoteAccessibleFor(QWidget* widget) {
    // Whether or not its source is attached yet: an interface, once made, is kept.
    return new ComputedNoteAccessible(widget);
}

} // namespace widgets
