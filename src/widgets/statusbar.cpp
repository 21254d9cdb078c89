// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out the status bar's two panels.
#include "statusbar.h"

#include "widgets/controls.h"
#include "widgets/elidedlabel.h"
#include "widgets/presentation.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace widgets {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent) {
    setObjectName(QStringLiteral("SB"));
    setSizeGripEnabled(false);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("SB.Panels(1)"));
    message_->setTextFormat(Qt::PlainText);
    // Whole in its tooltip, for a message too long for the bar, such as one quoting a pasted
    // paragraph.
    Presentation::of(message_).setToolTip([this] { return message_->text(); });
    // Exactly as wide as its message, which fitPanels() sees to: a message quoting a pasted
    // paragraph must not widen the fixed window, and is cut at its edge.
    message_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    addWidget(message_);
    notices_ = new ElidedLabel(this);
    notices_->setObjectName(QStringLiteral("SB.Notices"));
    // Each whole, on a line of its own.
    Presentation::of(notices_).setToolTip([this] {
        QStringList lines;
        for (const Notice& notice : noticeTexts_)
            lines << notice.text;
        return lines.join(u'\n');
    });
    // As wide as fitPanels() makes it.
    notices_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    notices_->hide();
    addWidget(notices_);
    secondLine_ = new ElidedLabel(this);
    secondLine_->setObjectName(QStringLiteral("SB.Panels(2)"));
    addWidget(secondLine_, 1);
    // Orca drops a label's description: the summary and each line of the details are items of
    // their own, which its review walks one by one.
    Presentation& second = Presentation::of(secondLine_, Presentation::Role::Lines);
    second.setLines([this] { return secondLineLines(); });
    // The words quoted are the player's: plain text, whichever tooltip shows it.
    second.setToolTip([this] { return details_; });
    fitPanels();
}

void StatusBar::setMessage(const QString& text) {
    message_->setText(text);
    fitPanels();
}

QString StatusBar::message() const {
    return message_->text();
}

void StatusBar::setNotice(int key, const QString& text, bool lasting) {
    noticeTexts_.insert(key, {text, lasting});
    showNotices();
    fitPanels();
}

void StatusBar::clearNotice(int key) {
    if (noticeTexts_.value(key).lasting)
        return;
    noticeTexts_.remove(key);
    showNotices();
    fitPanels();
}

QString StatusBar::notices() const {
    QStringList texts;
    for (const Notice& notice : noticeTexts_)
        texts << notice.text;
    return texts.join(QStringLiteral("  "));
}

void StatusBar::showNotices() {
    notices_->setFullText(notices());
    if (notices_->isVisibleTo(this) != !noticeTexts_.isEmpty()) {
        notices_->setVisible(!noticeTexts_.isEmpty());
        reformat();
    }
}

void StatusBar::setSecondLine(const QString& summary, const QString& details,
                              const QList<int>& shares, int chartColumns) {
    secondLine_->setFullText(summary);
    details_ = details;
    Presentation::of(secondLine_).setChart(shares, chartColumns);
}

QStringList StatusBar::secondLineLines() const {
    QStringList lines{secondLine_->fullText()};
    for (const QString& line : details_.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // A line that ends in a colon introduces the next, which is read with it.
        if (lines.size() > 1 && lines.last().endsWith(u':'))
            lines.last() += u' ' + trimmed;
        else
            lines << trimmed;
    }
    lines.removeAll(QString());
    return lines;
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    fitPanels();
}

void StatusBar::paintEvent(QPaintEvent* event) {
    QStatusBar::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    const QWidget* before = nullptr;
    for (const QLabel* panel :
         std::initializer_list<const QLabel*>{message_, notices_, secondLine_}) {
        if (panel->isHidden() || panel->width() == 0 || panel->text().isEmpty())
            continue;
        if (before) {
            const int x = (before->geometry().right() + panel->geometry().left() + 1) / 2;
            painter.drawLine(x, panel->geometry().top() + 2, x, panel->geometry().bottom() - 2);
        }
        before = panel;
    }
}

void StatusBar::fitPanels() {
    // The message always wins the room, the notices what it leaves, and the last panel the rest.
    const auto wanted = [](const QLabel* label, const QString& text) {
        return text.isEmpty()
                   ? 0
                   : label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() + 4;
    };
    const int room = contentsRect().width();
    const int message = std::min(wanted(message_, message_->text()), room);
    message_->setFixedWidth(message);
    if (notices_->isVisible()) {
        // Less the gaps before and after the notices, and the bar's own margins.
        const auto* box = findChild<QBoxLayout*>();
        const int spare = room - message - 2 * (box ? box->spacing() : 6) - 4;
        notices_->setFixedWidth(std::max(0, std::min(wanted(notices_, notices()), spare)));
    }
    update(); // the lines between the panels
}

} // namespace widgets
