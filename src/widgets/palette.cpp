// SPDX-License-Identifier: GPL-3.0-or-later
// One fixed light palette, spelt out role by role so that no theme fills in a colour.
#include "palette.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace widgets {

namespace {

struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal; // active and inactive windows alike
    QRgb disabled;
};

// A neutral grey window and black text: contrast 17:1 for text, and the layouts' blue on it 8:1.
constexpr RoleColours kColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

// A theme switched while the game runs hands out its palettes again, to the application and to
// kinds of control: the game's colours go back on, and each window then keeps them for all it
// holds. Done only then, since a palette set on a window at start-up is resolved for every
// control on it.
class PaletteKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange && !restoring_) {
            restoring_ = true;
            const QPalette palette = widgets::fixedPalette();
            if (QApplication::palette() != palette) {
                QApplication::setPalette(palette);
                QToolTip::setPalette(palette);
            }
            if (watched->isWidgetType()) {
                QWidget* window = static_cast<QWidget*>(watched)->window();
                if (!window->testAttribute(Qt::WA_SetPalette))
                    window->setPalette(palette);
            }
            restoring_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool restoring_ = false;
};

} // namespace

QPalette fixedPalette() {
    QPalette palette;
    for (const RoleColours& colours : kColours) {
        palette.setColor(QPalette::Active, colours.role, QColor::fromRgba(colours.normal));
        palette.setColor(QPalette::Inactive, colours.role, QColor::fromRgba(colours.normal));
        palette.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    }
    return palette;
}

void useFixedPalette() {
    const QPalette palette = fixedPalette();
    // Setting the application's palette also drops the palettes a theme gives kinds of control,
    // but only when it changes the application's.
    if (QApplication::palette() == palette)
        QApplication::setPalette(QPalette(Qt::black));
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    static PaletteKeeper* keeper = nullptr;
    if (keeper == nullptr) {
        keeper = new PaletteKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}

void useFixedPalette(QWidget* window) {
    window->setPalette(fixedPalette());
}

void useFixedPaletteWhereThemed(QWidget* window) {
    // The kinds of control the game window is made of, as a theme may name them. A palette set on
    // the window must come before its controls: one set later does not override a kind's.
    static constexpr const char* kKinds[] = {
        "QWidget", "QFrame", "QLabel", "QLineEdit", "QAbstractButton", "QPushButton", "QStatusBar"};
    const QPalette palette = fixedPalette();
    const bool themed =
        QApplication::palette(window) != palette ||
        std::any_of(std::begin(kKinds), std::end(kKinds), [&palette](const char* kind) {
            return QApplication::palette(kind) != palette;
        });
    if (themed)
        window->setPalette(palette);
}
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace widgets
