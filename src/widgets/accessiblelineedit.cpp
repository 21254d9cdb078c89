// SPDX-License-Identifier: GPL-3.0-or-later
// A line edit's accessible text, through QLineEdit's public calls.
#include "accessiblelineedit.h"

#include "widgets/presentation.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace widgets {

// Answers a screen reader's questions about a line edit from the widget's state at that moment,
// keeping no copy of the text. interface_cast() hands out the text and editing interfaces, whose
// offsets count from 0 with the end left out. Characters are given only while readable() holds,
// and the three boundary questions check that through offsetAsked() before Qt's base class does
// the splitting. Name and description come first from the widget's Presentation, where there is
// one. Edits rebuild the whole string and set it through QLineEdit::setText().
LineEditAccessible::LineEditAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {
    // Whatever is connected to either signal is reported as controlled by this edit.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* LineEditAccessible::lineEdit() const {
    return static_cast<QLineEdit*>(widget());
}

// Only Normal counts: PasswordEchoOnEdit is refused too, even while the characters show as they
// are typed.
bool LineEditAccessible::readable() const {
    return lineEdit()->echoMode() == QLineEdit::Normal;
}

QString LineEditAccessible::text(QAccessible::Text kind) const {
    const Presentation* presentation = Presentation::find(lineEdit());
    if (kind == QAccessible::Name) {
        QString name = presentation ? presentation->name().value_or(QAccessibleWidget::text(kind))
                                    : QAccessibleWidget::text(kind);
        // Qt has no invalid-entry state to tell, so the name says it, as a screen reader would.
        if (presentation && presentation->invalid())
            name += QStringLiteral(", invalid entry");
        return name;
    }
    // A description the Presentation sets is final, even an empty one, since returning here keeps
    // it from the fallbacks below.
    if (kind == QAccessible::Description && presentation) {
        if (std::optional<QString> description = presentation->description())
            return *description;
    }
    QString text;
    // A hidden text of five characters is told as five asterisks. With NoEcho the text stays
    // empty, so not even its length is told here.
    if (kind == QAccessible::Value) {
        if (readable())
            text = lineEdit()->text();
        else if (lineEdit()->echoMode() != QLineEdit::NoEcho)
            text = QString(lineEdit()->text().size(), u'*');
    }
    if (text.isEmpty())
        text = QAccessibleWidget::text(kind);
    // The placeholder is the last resort, used only when neither the Presentation nor the widget
    // itself gives a description.
    if (text.isEmpty() && kind == QAccessible::Description)
        text = lineEdit()->placeholderText();
    return text;
}

// The read-only test is needed because QLineEdit::setText() changes a read-only edit as well; that
// property only stops the user's typing.
void LineEditAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind == QAccessible::Value && !lineEdit()->isReadOnly())
        lineEdit()->setText(text);
    else
        QAccessibleWidget::setText(kind, text);
}

QAccessible::State LineEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !lineEdit()->isReadOnly();
    state.readOnly = lineEdit()->isReadOnly();
    // The same test as readable(), turned round, so an edit whose characters are withheld is also
    // announced as a password box.
    state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

// Each cast picks the base subobject that was asked for. The result travels as void*, so a plain
// this would point at the wrong base and calls through it would go astray.
void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, numbered 0; any other index, or no selection, leaves
    // both offsets at 0.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const {
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

// There is no second selection to add, so this replaces the current one.
void LineEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

// QLineEdit wants a start and a length: offsets 2 to 5 become start 2, length 3.
void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const {
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position) {
    lineEdit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const {
    // Without the order check, 3 to 2 in MAPLE would call mid(3, -1), which means the rest of the
    // text and would give "LE".
    if (!readable() || startOffset > endOffset)
        return {};
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

std::optional<int> LineEditAccessible::offsetAsked(int offset, int* startOffset,
                                                   int* endOffset) const {
    if (!readable()) {
        *startOffset = *endOffset = -1;
        return std::nullopt;
    }
    return offset == -2 ? cursorPosition() : offset;
}

// Qt's default splits what text() and characterCount() report, so those two must agree. When
// offsetAsked() gives nothing, the offsets are already -1 and must be left so.
QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const std::optional<int> at = offsetAsked(offset, startOffset, endOffset);
    return at ? QAccessibleTextInterface::textBeforeOffset(*at, boundaryType, startOffset,
                                                           endOffset)
              : QString();
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    const std::optional<int> at = offsetAsked(offset, startOffset, endOffset);
    return at ? QAccessibleTextInterface::textAfterOffset(*at, boundaryType, startOffset, endOffset)
              : QString();
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const std::optional<int> at = offsetAsked(offset, startOffset, endOffset);
    return at ? QAccessibleTextInterface::textAtOffset(*at, boundaryType, startOffset, endOffset)
              : QString();
}

// Counted in UTF-16 units, as the offsets are; attributes() ends its run here, so the run takes in
// the last character.
int LineEditAccessible::characterCount() const {
    return int(lineEdit()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const {
    // Empty for a hidden text and for the offset just past the last character, which both get a
    // null rectangle.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    // The edit tells where its caret is, in the middle of the rectangle it repaints for it and
    // scrolled as the text is; a character lies as far from the caret as the text between them
    // is wide.
    const QLineEdit* edit = lineEdit();
    const QFontMetrics metrics(edit->font());
    const QString all = edit->text();
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // QRect::right() is one less than left plus width, hence the 1: edges 36 and 43 give 40. With
    // the caret there after three characters, each 10 wide, the character at offset 1 starts at 40
    // + 10 - 30 = 20.
    const int caret = (cursor.left() + cursor.right() + 1) / 2;
    const int x = caret + metrics.horizontalAdvance(all.left(offset)) -
                  metrics.horizontalAdvance(all.left(edit->cursorPosition()));
    return {edit->mapToGlobal(QPoint(x, cursor.y())),
            QSize(metrics.horizontalAdvance(character), metrics.height())};
}

// Gives a caret position, not a character, so a point beyond the end of the text answers its
// length.
int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

// A line edit scrolls to keep its caret in view, so the caret itself is moved, and it stays at
// startIndex afterwards.
void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    Q_UNUSED(offset);
    // A line edit's text has one look throughout: one run, with nothing to say about it.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// Deleting 1 to 3 from MAPLE leaves MLE. Setting the whole text also puts the caret at the end and
// clears the undo history, as it does for the two methods below.
void LineEditAccessible::deleteText(int startOffset, int endOffset) {
    lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
}

// QString::insert() pads with spaces when offset lies past the end.
void LineEditAccessible::insertText(int offset, const QString& text) {
    lineEdit()->setText(lineEdit()->text().insert(offset, text));
}

// Done in one setText(), so listeners hear of one change and never see the text with the old part
// gone and the new not yet in.
void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace widgets
