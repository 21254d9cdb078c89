// SPDX-License-Identifier: GPL-3.0-or-later
// A label that shows as many of its text's words as its width allows, ending in "…", and gives
// screen readers the whole of it.
#pragma once

#include <QLabel>

namespace widgets {

class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString full_;
};

} // namespace widgets
