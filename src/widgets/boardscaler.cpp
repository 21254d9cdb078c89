// SPDX-License-Identifier: GPL-3.0-or-later
// Placing a fixed layout's controls again at any window size.
#include "boardscaler.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace widgets {

// Scales a window laid out at one size by remembering where things were and placing them afresh
// from that record at each resize, so rounding never builds up. The constructor records geometries
// and fonts, so the controls must be in place by then; placeWithin, keepAlongBottom and track add
// to the record. A resize reaches apply(), which works out one factor and offset, then sets fonts,
// geometries and the bar.
BoardScaler::BoardScaler(QWidget* window, QSize prescribed)
    : QObject(window)
    , window_(window)
    , prescribed_(prescribed) {
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Those of no size (an announcer, say) take no room at any size.
        if (!child->isWindow() && !child->geometry().isEmpty())
            placed_.push_back({child, child->geometry()});
    }
    if (window->testAttribute(Qt::WA_SetFont))
        sized_.push_back({window, window->font()});
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // Those that only inherit a font follow their parent's.
        if (child->testAttribute(Qt::WA_SetFont) && !child->isWindow())
            sized_.push_back({child, child->font()});
    }
    window->setMinimumSize(prescribed);
    window->resize(prescribed);
    placedFor_ = prescribed;
    window->installEventFilter(this);
}

void BoardScaler::placeWithin(QWidget* container) {
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Kept in the container's own coordinates, hence the flag: the window's offset already
        // moves the container and must not be added again.
        if (!child->geometry().isEmpty())
            placed_.push_back({child, child->geometry(), true});
    }
    for (QWidget* child : container->findChildren<QWidget*>()) {
        // The constructor has recorded the fonts of widgets that existed then, at any depth; only
        // those made since are added.
        if (child->testAttribute(Qt::WA_SetFont) &&
            std::none_of(sized_.begin(), sized_.end(),
                         [child](const Sized& sized) { return sized.widget == child; }))
            sized_.push_back({child, child->font()});
    }
}

void BoardScaler::keepAlongBottom(QWidget* bar) {
    bar_ = bar;
    barPrescribed_ = bar->geometry();
    // Otherwise apply() would first place the bar as an ordinary control.
    std::erase_if(placed_, [bar](const Placed& placed) { return placed.widget == bar; });
}

void BoardScaler::track(const QRect& prescribed, std::function<void(const QRect&)> place) {
    tracked_.push_back({prescribed, std::move(place)});
    // At the prescribed size it is taken to be in place already; later it would stay misplaced
    // until the next resize.
    if (placedFor_ != prescribed_)
        tracked_.back().place(scaled(prescribed));
}

QRect BoardScaler::scaled(const QRect& prescribed) const {
    // Edges rounded, not sizes: neighbours that touched still touch, and none overlap.
    const auto x = [this](int at) { return int(std::lround(offset_.x() + at * factor_)); };
    const auto y = [this](int at) { return int(std::lround(offset_.y() + at * factor_)); };
    // At factor 1.5 and no offset, a control at 3 of width 5 runs from 5 (4.5 rounded) to 12, and
    // its neighbour laid out at 8 starts at 12 too.
    const int left = x(prescribed.left());
    const int top = y(prescribed.top());
    return {left, top, x(prescribed.left() + prescribed.width()) - left,
            y(prescribed.top() + prescribed.height()) - top};
}

bool BoardScaler::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void BoardScaler::apply() {
    const QSize room = window_->size().expandedTo(prescribed_);
    // Every start opens at the laid-out size, where all is in place already.
    if (room == placedFor_)
        return;
    placedFor_ = room;
    // The tighter direction decides: 800 by 600 in a window of 1200 by 750 gives min(1.5, 1.25) =
    // 1.25, and without a bar the offset is 100 across and 0 down.
    factor_ = std::min(double(room.width()) / prescribed_.width(),
                       double(room.height()) / prescribed_.height());
    // The layout above the bar, centred in the room the bar leaves.
    const int barHeight = bar_ ? int(std::lround(barPrescribed_.height() * factor_)) : 0;
    const int prescribedBarHeight = bar_ ? barPrescribed_.height() : 0;
    offset_ = QPointF(
        (room.width() - prescribed_.width() * factor_) / 2,
        (room.height() - barHeight - (prescribed_.height() - prescribedBarHeight) * factor_) / 2);

    for (const Sized& sized : sized_) {
        // The pointers turn null when a widget is deleted, so controls may go away after being
        // recorded.
        if (sized.widget)
            sized.widget->setFont(scaledFont(sized.widget, sized.prescribed));
    }
    for (const Placed& placed : placed_) {
        if (!placed.widget)
            continue;
        if (placed.within) {
            const QRect at = placed.prescribed;
            const auto by = [this](int length) { return int(std::lround(length * factor_)); };
            placed.widget->setGeometry(by(at.left()), by(at.top()),
                                       by(at.left() + at.width()) - by(at.left()),
                                       by(at.top() + at.height()) - by(at.top()));
        } else {
            placed.widget->setGeometry(scaled(placed.prescribed));
        }
    }
    for (const Tracked& tracked : tracked_)
        tracked.place(scaled(tracked.prescribed));
    if (bar_)
        bar_->setGeometry(0, room.height() - barHeight, room.width(), barHeight);
}

QFont BoardScaler::scaledFont(const QWidget* widget, const QFont& prescribed) const {
    // Back at the prescribed size the recorded font returns untouched, even one set in pixels.
    if (factor_ == 1.0)
        return prescribed;
    QFont font = prescribed;
    // A font of 12 points counts as 16 pixels; at factor 1.5 that is 24, or 18 points on a screen
    // of 96 dots per inch.
    const double pixels =
        prescribed.pixelSize() > 0 ? prescribed.pixelSize() : prescribed.pointSizeF() * 96 / 72;
    // In points at the screen's logical resolution, which may be a fraction, unlike pixels.
    font.setPointSizeF(pixels * factor_ * 72 / widget->logicalDpiY());
    return font;
}

double zoomOf(const QWidget* widget) {
    if (!widget)
        return 1.0;
    const auto* scaler =
        widget->window()->findChild<BoardScaler*>(QString(), Qt::FindDirectChildrenOnly);
    return scaler ? scaler->factor() : 1.0;
}

double zoomFittingScreen(double zoom, QSize laidOut) {
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && !laidOut.isEmpty()) {
        const QSize room = screen->availableGeometry().size();
        // A zoom of 2 for 800 by 600 on 1280 by 1024 of free screen becomes min(2, 1.6, 1.71) =
        // 1.6.
        zoom = std::min({zoom, double(room.width()) / laidOut.width(),
                         double(room.height()) / laidOut.height()});
    }
    return std::max(zoom, 1.0);
}

QFont zoomed(QFont font, double zoom) {
    // A font holds its size in pixels or in points, and pixelSize() is -1 for the latter; whole
    // pixels need the rounding.
    if (font.pixelSize() > 0)
        font.setPixelSize(int(std::lround(font.pixelSize() * zoom)));
    else
        font.setPointSizeF(font.pointSizeF() * zoom);
    return font;
}

} // namespace widgets
