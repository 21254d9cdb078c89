// SPDX-License-Identifier: GPL-3.0-or-later
// Eliding a label's text to its width.
#include "elidedlabel.h"

namespace widgets {

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Takes what room is left and no more: its text never asks for width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
}

void ElidedLabel::setFullText(const QString& text) {
    full_ = text;
    setAccessibleName(text);
    elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide() {
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    if (metrics.horizontalAdvance(full_) <= room) {
        setText(full_);
        return;
    }
    // Whole words only, the first ones kept: a word cut short reads as another word.
    const QString ellipsis = QStringLiteral(" \u2026");
    for (qsizetype space = full_.lastIndexOf(u' '); space > 0;
         space = full_.lastIndexOf(u' ', space - 1)) {
        const QString head = full_.first(space) + ellipsis;
        if (metrics.horizontalAdvance(head) <= room) {
            setText(head);
            return;
        }
    }
    setText(metrics.elidedText(full_, Qt::ElideRight, room));
}

} // namespace widgets
