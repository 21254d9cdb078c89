// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt over QInputDialog.
#include "qtinputbox.h"

#include "platform/widgets/application.h"
#include "widgets/boardscaler.h"
#include "widgets/palette.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace platform {

QString QtInputBox::ask(QWidget* parent, const QString& prompt, const QString& title,
                        const QString& defaultText) {
    if (sessionEnding())
        return {};
    QInputDialog dialog(parent);
    widgets::useFixedPalette(&dialog);
    // At the zoom of the board it opens over.
    const double zoom = widgets::zoomOf(parent);
    if (zoom > 1)
        dialog.setFont(widgets::zoomed(dialog.font(), zoom));
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput); // makes the line edit
    // Qt cuts a line edit at 32,767 characters; names are kept whole, as answers are.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(std::numeric_limits<int>::max());
    dialog.setTextValue(defaultText);
    // The prompt is ours, but keep every label plain so nothing is ever read as markup.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace platform
