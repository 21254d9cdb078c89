// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a line edit as screen readers are told it, in one attribute run over the whole text.
#pragma once

#include <QAccessibleWidget>

#include <optional>

class QLineEdit;

namespace widgets {

// What Qt tells of a line edit, except for its text attributes: Qt reports an empty run at
// every offset, which Orca joins into a run one character short of the text, so that it reads
// "MAPL" for MAPLE when the focus lands on the box. Qt's own interface is not exported to build
// on, so this one answers through QLineEdit's public calls.
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* lineEdit() const;
    bool readable() const; // false for a password, whose characters are never told
    // The offset a text-at-offset question means (-2: the caret's), or nothing, the offsets
    // answered set to -1, when the text may not be told.
    std::optional<int> offsetAsked(int offset, int* startOffset, int* endOffset) const;
};

} // namespace widgets
