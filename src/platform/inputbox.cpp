// The prompt over QInputDialog.
#include "inputbox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>

namespace platform {

QString QtInputBox::ask(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    // The prompt is ours, but keep every label plain so nothing is ever read as markup.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace platform
