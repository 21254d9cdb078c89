// A note worked out when asked, as a label's tooltip and accessible description.
#include "computednote.h"

#include "widgets/accessibility.h"
#include "widgets/tooltip.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace widgets {

namespace {

// A label, as Qt presents one, whose description is the note.
class ComputedNoteAccessible final : public QAccessibleWidget {
public:
    explicit ComputedNoteAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description)
            return toolTipTextOf(widget());
        const auto* label = qobject_cast<const QLabel*>(widget());
        if (kind == QAccessible::Name && label && widget()->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

void markComputedNote(QWidget* widget, std::function<QString()> note) {
    markNoted(widget);
    setToolTipNote(widget, std::move(note));
}

QAccessibleInterface* computedNoteAccessibleFor(QWidget* widget) {
    // Whether or not its source is attached yet: an interface, once made, is kept.
    return new ComputedNoteAccessible(widget);
}

} // namespace widgets
