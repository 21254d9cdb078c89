// SPDX-License-Identifier: GPL-3.0-or-later
// Lets a window laid out at one fixed size grow: every control scales with it, in proportion.
#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QWidget;

namespace widgets {

// Records the place of every control of a window and the font of every widget that has one, as
// laid out at the window's prescribed size; when the window is resized, places them all again by
// one factor, the same across and down, the layout centred in the room. Fonts are scaled by point
// size, so that text is drawn afresh at the larger size and stays crisp. The window never becomes
// smaller than its prescribed size, at which everything is exactly where it was laid out.
class BoardScaler final : public QObject {
    Q_OBJECT
public:
    // Call once every control of window is made and placed.
    BoardScaler(QWidget* window, QSize prescribed);

    // The factor the layout is placed by now: 1 at the prescribed size.
    double factor() const { return factor_; }
    // Places container's own children too, by the same factor from its corner: a container that
    // only groups controls (for a screen reader, say) and lays out none itself. Call before the
    // window is first resized.
    void placeWithin(QWidget* container);

    // A bar along the bottom edge: full width whatever the factor, its height scaled.
    void keepAlongBottom(QWidget* bar);
    // Something that is no child widget but has a place on the window, such as a painted shape.
    void track(const QRect& prescribed, std::function<void(const QRect&)> place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> widget;
        QRect prescribed;
        bool within = false; // a container's child, placed from the container's corner
    };
    struct Sized {
        QPointer<QWidget> widget;
        QFont prescribed;
    };
    struct Tracked {
        QRect prescribed;
        std::function<void(const QRect&)> place;
    };

    void apply();
    // Where a rectangle laid out at the prescribed size lies now.
    QRect scaled(const QRect& prescribed) const;
    QFont scaledFont(const QWidget* widget, const QFont& prescribed) const;

    QWidget* window_;
    QSize prescribed_;
    std::vector<Placed> placed_;
    std::vector<Sized> sized_;
    std::vector<Tracked> tracked_;
    QPointer<QWidget> bar_;
    QRect barPrescribed_;
    QSize placedFor_; // the window size everything is placed for
    double factor_ = 1.0;
    QPointF offset_;
};

// The zoom of the window widget is on: the factor its layout is scaled by, 1 for none.
double zoomOf(const QWidget* widget);

// zoom, or less where a window laid out at laidOut would not fit the screen at it; never below 1.
double zoomFittingScreen(double zoom, QSize laidOut);

// font at zoom times its size.
QFont zoomed(QFont font, double zoom);

} // namespace widgets
