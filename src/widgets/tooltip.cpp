// SPDX-License-Identifier: GPL-3.0-or-later
// One tooltip window for the whole game, shown for the widgets that have a tooltip of the game's.
#include "tooltip.h"

#include "widgets/boardscaler.h"
#include "widgets/presentation.h"
#include "widgets/sharechart.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace widgets {

namespace {

constexpr int kMeasureCharacters = 60;

// Words too long for the measure may break anywhere: a zero-width space after every so many
// letters of them, which a label takes for a place it may wrap.
QString breakable(const QString& text, int lettersPerLine) {
    QString out;
    out.reserve(text.size());
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        out += c;
        if (run == lettersPerLine) {
            out += QChar(0x200B);
            run = 0;
        }
    }
    return out;
}

// The one tooltip window, made the first time it is shown.
class TipWindow final : public QObject {
public:
    Q_DISABLE_COPY_MOVE(TipWindow)
    ~TipWindow() override { delete frame_; }

    static TipWindow& instance() {
        static QPointer<TipWindow> tip;
        if (!tip)
            tip = new TipWindow(qApp);
        return *tip;
    }

    void show(QWidget* widget, const QString& text, const QPoint& pointer);
    void hide();
    QFrame* shown() const { return frame_ && frame_->isVisible() ? frame_ : nullptr; }
    QString text() const { return shown() ? text_ : QString(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TipWindow(QObject* parent);

    QFrame* frame_ = nullptr;
    QLabel* label_ = nullptr;
    ShareChart* chart_ = nullptr;
    QTimer timer_;
    QPointer<QWidget> widget_;
    QString text_;
};

TipWindow::TipWindow(QObject* parent)
    : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TipWindow::hide);
}

void TipWindow::show(QWidget* widget, const QString& text, const QPoint& pointer) {
    if (!frame_) {
        // A window of its own, like QToolTip's, in the tooltip's colours.
        frame_ = new QFrame(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        frame_->setObjectName(QStringLiteral("toolTip"));
        frame_->setForegroundRole(QPalette::ToolTipText);
        frame_->setBackgroundRole(QPalette::ToolTipBase);
        frame_->setAutoFillBackground(true);
        frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
        auto* layout = new QVBoxLayout(frame_);
        const int margin =
            frame_->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, frame_);
        layout->setContentsMargins(margin + 2, margin + 2, margin + 2, margin + 2);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        label_ = new QLabel(frame_);
        label_->setTextFormat(Qt::PlainText); // it quotes the player's words
        label_->setWordWrap(true);
        label_->setForegroundRole(QPalette::ToolTipText);
        chart_ = new ShareChart(frame_);
        layout->addWidget(label_);
        // As small as it was drawn for, however wide the text above it.
        layout->addWidget(chart_, 0, Qt::AlignLeft);
    }
    widget_ = widget;
    text_ = text;
    const Presentation* presentation = Presentation::find(widget);

    frame_->setPalette(QToolTip::palette());
    const QFont font = zoomed(QToolTip::font(), zoomOf(widget));
    frame_->setFont(font);
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics metrics(font);
    const int measure = toolTipMeasure(metrics.averageCharWidth(), room.width());
    const QString shown = breakable(text_, std::max(1, measure / std::max(1, metrics.maxWidth())));
    int widest = 0;
    for (const QString& line : shown.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    label_->setText(shown);
    label_->setFixedWidth(std::min(widest + 1, measure));
    const bool charted = presentation && !presentation->shares().isEmpty();
    chart_->setVisible(charted);
    if (charted)
        chart_->setShares(presentation->shares(), presentation->columns());
    frame_->adjustSize();

    const QRect window = widget->window()->frameGeometry();
    frame_->move(toolTipPlace(frame_->size(), pointer, window, room));
    frame_->show();
    frame_->raise();
    qApp->installEventFilter(this);
    // As long as Qt keeps a tooltip of this length up.
    timer_.start(10000 + 40 * std::max<int>(0, int(text_.size()) - 100));
}

void TipWindow::hide() {
    if (!shown())
        return;
    frame_->hide();
    timer_.stop();
    qApp->removeEventFilter(this);
}

bool TipWindow::eventFilter(QObject* watched, QEvent* event) {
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
        hide();
        break;
    default:
        break;
    }
    return false;
}

// How much of rect lies within of.
qint64 overlap(const QRect& rect, const QRect& of) {
    const QRect both = rect.intersected(of);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

QPoint keptWithin(QPoint at, QSize size, const QRect& room) {
    at.setX(
        std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(
        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    return at;
}

} // namespace

void showToolTip(QWidget* widget, const QString& text, const QPoint& pointer) {
    if (text.isEmpty())
        TipWindow::instance().hide();
    else
        TipWindow::instance().show(widget, text, pointer);
}

QFrame* shownToolTip() {
    return TipWindow::instance().shown();
}

QString shownToolTipText() {
    return TipWindow::instance().text();
}

void hideToolTip() {
    TipWindow::instance().hide();
}

QPoint toolTipPlace(QSize tip, QPoint pointer, QRect window, QRect room) {
    const int gap = 4;
    const std::array<QPoint, 5> places{
        // Where Qt puts its own: below and to the right of the pointer.
        pointer + QPoint(2, 16),
        QPoint(window.right() + 1 + gap, pointer.y() - tip.height() / 2),
        QPoint(window.left() - gap - tip.width(), pointer.y() - tip.height() / 2),
        QPoint(pointer.x() - tip.width() / 2, window.bottom() + 1 + gap),
        QPoint(pointer.x() - tip.width() / 2, window.top() - gap - tip.height()),
    };
    QPoint best;
    qint64 least = -1;
    for (const QPoint& place : places) {
        const QPoint kept = keptWithin(place, tip, room);
        const qint64 covered = overlap(QRect(kept, tip), window);
        if (least < 0 || covered < least) {
            least = covered;
            best = kept;
        }
    }
    return best;
}

int toolTipMeasure(int averageCharWidth, int roomWidth) {
    return std::max(1, std::min(kMeasureCharacters * averageCharWidth, roomWidth * 6 / 10));
}

} // namespace widgets
