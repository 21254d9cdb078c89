// Showing and hiding the chart's tooltip as Qt's own tooltips are shown and hidden.
#include "charttooltip.h"

#include "widgets/sharechart.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace widgets {

ChartToolTip::ChartToolTip(QWidget* widget)
    : QObject(widget)
    , widget_(widget) {
    widget->installEventFilter(this);
}

ChartToolTip::~ChartToolTip() {
    delete tip_;
}

void ChartToolTip::setContent(const QString& text, const QList<int>& shares, int columns) {
    text_ = text;
    shares_ = shares;
    columns_ = columns;
    if (tip_ && tip_->isVisible()) {
        label_->setText(text_);
        chart_->setShares(shares_, columns_);
        tip_->adjustSize();
    }
}

QFrame* ChartToolTip::shown() const {
    return tip_ && tip_->isVisible() ? tip_ : nullptr;
}

void ChartToolTip::hide() {
    if (!tip_ || !tip_->isVisible())
        return;
    tip_->hide();
    timer_->stop();
    qApp->removeEventFilter(this);
}

void ChartToolTip::show(const QPoint& at) {
    if (!tip_) {
        // A window of its own, like QToolTip's, in the tooltip's colours and font.
        tip_ = new QFrame(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        tip_->setObjectName(QStringLiteral("chartToolTip"));
        tip_->setPalette(QToolTip::palette());
        tip_->setFont(QToolTip::font());
        tip_->setForegroundRole(QPalette::ToolTipText);
        tip_->setBackgroundRole(QPalette::ToolTipBase);
        tip_->setAutoFillBackground(true);
        tip_->setFrameStyle(QFrame::Box | QFrame::Plain);
        auto* layout = new QVBoxLayout(tip_);
        const int margin =
            tip_->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, tip_);
        layout->setContentsMargins(margin + 2, margin + 2, margin + 2, margin + 2);
        label_ = new QLabel(tip_);
        label_->setTextFormat(Qt::PlainText); // it quotes the player's words
        label_->setForegroundRole(QPalette::ToolTipText);
        chart_ = new ShareChart(tip_);
        // As small as it was drawn for, however wide the text beside it.
        layout->addWidget(label_);
        layout->addWidget(chart_, 0, Qt::AlignLeft);
        timer_ = new QTimer(this);
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, &ChartToolTip::hide);
    }
    label_->setText(text_);
    chart_->setShares(shares_, columns_);
    tip_->adjustSize();
    // Below and to the right of the pointer, as Qt places its own, kept on the screen.
    QRect place(at + QPoint(2, 16), tip_->size());
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect room = screen->availableGeometry();
        if (place.right() > room.right())
            place.moveRight(room.right());
        if (place.bottom() > room.bottom())
            place.moveBottom(at.y() - 4);
        place.moveLeft(std::max(place.left(), room.left()));
        place.moveTop(std::max(place.top(), room.top()));
    }
    tip_->move(place.topLeft());
    tip_->show();
    tip_->raise();
    qApp->installEventFilter(this);
    // As long as Qt keeps a tooltip of this length up.
    timer_->start(10000 + 40 * std::max<int>(0, int(text_.size()) - 100));
}

bool ChartToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::ToolTip) {
        if (shares_.isEmpty())
            return false; // the widget's own tooltip
        QToolTip::hideText();
        show(static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    switch (event->type()) {
    case QEvent::Leave:
    case QEvent::Hide:
        if (watched == widget_)
            hide();
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
        if (tip_ && tip_->isVisible())
            hide();
        break;
    default:
        break;
    }
    return false;
}

} // namespace widgets
