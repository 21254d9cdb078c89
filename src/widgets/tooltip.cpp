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
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

constexpr int kMeasureCharacters = 60;
// Between the widget and its tooltip, as the desktop's own stand.
constexpr int kGap = 4;
// The chart is kept only with at least this many lines of text beside it.
constexpr int kLinesBesideChart = 3;

// How tall lines stand in font, one under another.
int textHeight(const QStringList& lines, const QFont& font) {
    return QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft, lines.join(u'\n')).height();
}

// As many of lines, whole, as stand within height, and then, if any are left out, a note of how
// many.
QString shownLines(const QStringList& lines, const QFont& font, int measure, int height) {
    if (textHeight(lines, font) <= height)
        return lines.join(u'\n');
    const auto shortened = [&](qsizetype kept) {
        return lines.mid(0, kept) + wrappedLines(moreLinesNote(lines.size() - kept), font, measure);
    };
    // The most lines kept that still stand, found by halving.
    qsizetype fits = 0;
    qsizetype over = lines.size();
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        (textHeight(shortened(middle), font) <= height ? fits : over) = middle;
    }
    return shortened(fits).join(u'\n');
}

// The one tooltip window, made the first time it is shown.
class TipWindow final : public QObject {
public:
    // The frame is a top-level window with no parent to delete it; its label and chart go with it
    // as its children.
    Q_DISABLE_COPY_MOVE(TipWindow)
    ~TipWindow() override { delete frame_; }

    static TipWindow& instance() {
        // The window belongs to qApp and is deleted with it; the QPointer then reads null instead
        // of dangling, and a later call makes a new one.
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
    // A QPointer, since the widget may be destroyed while its tooltip is still up.
    QPointer<QWidget> widget_;
    // The text as given, without the zero-width spaces that only the label gets.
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
        layout->setSizeConstraint(QLayout::SetFixedSize);
        label_ = new QLabel(frame_);
        label_->setTextFormat(Qt::PlainText); // it quotes the player's words
        // Wrapped line by line before it is set, so that the size it asks for is the size of what
        // it shows.
        label_->setForegroundRole(QPalette::ToolTipText);
        chart_ = new ShareChart(frame_);
        layout->addWidget(label_);
        // As small as it was drawn for, however wide the text above it.
        layout->addWidget(chart_, 0, Qt::AlignLeft);
        frame_->winId(); // its frame known before it first shows
    }
    widget_ = widget;
    text_ = text;
    const Presentation* presentation = Presentation::find(widget);

    frame_->setPalette(QToolTip::palette());
    const double zoom = zoomOf(widget);
    const QFont font = zoomed(QToolTip::font(), zoom);
    frame_->setFont(font);
    // Room around the text that grows with it.
    const int margin = int(std::lround(
        (frame_->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, frame_) + 2) *
        zoom));
    frame_->layout()->setContentsMargins(margin, margin, margin, margin);
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = widget->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect at(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // Whatever frame the window system gives it, which a tooltip has none of on most.
    const QSize frame = frame_->frameGeometry().size() - frame_->geometry().size();
    const int height = toolTipRoomHeight(at, room) - frame.height();

    const int measure = toolTipMeasure(QFontMetrics(font).averageCharWidth(), room.width());
    const QStringList lines = wrappedLines(text_, font, measure);
    const bool charted = presentation && !presentation->shares().isEmpty();
    if (charted) {
        chart_->setShares(presentation->shares(), presentation->columns());
        // Drawn at the zoom of the text.
        chart_->setFixedSize(chart_->sizeHint());
    }
    // The frame's height besides its text's, with the chart and without.
    const auto chrome = [this](bool chart) {
        chart_->setVisible(chart);
        label_->setText(QStringLiteral(" "));
        return frame_->sizeHint().height() - label_->sizeHint().height();
    };
    const int withChart = charted ? chrome(true) : 0;
    const int plain = chrome(false);
    const int beside = textHeight(lines.mid(0, kLinesBesideChart), font);
    const bool keepChart = charted && withChart + beside <= height;
    chart_->setVisible(keepChart);
    label_->setText(shownLines(lines, font, measure, height - (keepChart ? withChart : plain)));
    // Fixed to its new size now, not when the layout next hears of it.
    frame_->layout()->activate();
    frame_->move(toolTipPlace(frame_->size() + frame, pointer.x(), at, room));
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
        // The filter hears every object of the application, and the pointer leaving some other
        // widget is no reason to close.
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
    // Only listens: the key or click that closes the tooltip still reaches its target.
    return false;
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

QPoint toolTipPlace(QSize tip, int pointerX, QRect widget, QRect room) {
    const int below = room.bottom() - widget.bottom() - kGap;
    const int above = widget.top() - room.top() - kGap;
    const bool under = tip.height() <= below || (tip.height() > above && below >= above);
    const int y = under ? widget.bottom() + 1 + kGap : widget.top() - kGap - tip.height();
    // Where Qt puts its own across: just right of the pointer.
    const int x = pointerX + 2;
    return {std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - tip.width())),
            std::max(y, room.top())};
}

int toolTipRoomHeight(QRect widget, QRect room) {
    return std::max(room.bottom() - widget.bottom(), widget.top() - room.top()) - kGap;
}

QStringList wrappedLines(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
        if (layout.lineCount() == 0) // an empty line of the text
            lines << QString();
    }
    return lines;
}

QString moreLinesNote(qsizetype hidden) {
    return hidden == 1
               ? QStringLiteral("… and 1 more line: a screen reader's review of the window reads "
                                "it")
               : QStringLiteral("… and %1 more lines: a screen reader's review of the window "
                                "reads them all")
                     .arg(hidden);
}

// At 7 pixels a character the measure is 420 on a room 1920 wide, but 360 on one of 600. It is at
// least 1, even for a font or room of no width.
int toolTipMeasure(int averageCharWidth, int roomWidth) {
    return std::max(1, std::min(kMeasureCharacters * averageCharWidth, roomWidth * 6 / 10));
}

} // namespace widgets
