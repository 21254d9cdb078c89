// SPDX-License-Identifier: GPL-3.0-or-later
// The Window section: Width, Height and Maximized.
#include "windowsize.h"

#include "platform/settingslayout.h"
#include "widgets/controls.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace widgets {

namespace {

const QString kWidth = platform::settings::windowSection() + QStringLiteral("/Width");
const QString kHeight = platform::settings::windowSection() + QStringLiteral("/Height");
const QString kMaximised = platform::settings::windowSection() + QStringLiteral("/Maximized");

// Far beyond any screen: a hand-edited value past it is no size the player left.
constexpr int kLargest = 100000;

std::optional<int> length(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0 || value > kLargest)
        return std::nullopt;
    return value;
}

WindowSize sizeOf(const QWidget* window) {
    const bool maximised = window->isMaximized() || window->isFullScreen();
    return {maximised ? window->normalGeometry().size() : window->size(), maximised};
}

} // namespace

std::optional<WindowSize> storedWindowSize(const platform::Settings& settings) {
    const auto width = length(settings.value(kWidth));
    const auto height = length(settings.value(kHeight));
    if (!width || !height)
        return std::nullopt;
    return WindowSize{{*width, *height}, settings.value(kMaximised) == QStringLiteral("true")};
}

WindowSizeKeeper::WindowSizeKeeper(QWidget* window, platform::Storage& storage)
    : QObject(window)
    , window_(window)
    , storage_(storage) {
    window->installEventFilter(this);
}

bool WindowSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        // A top-level window hears of its first showing before the screen does: resized then, it
        // opens at its size.
        if (event->type() == QEvent::Show && !restored_)
            restore();
        else if (event->type() == QEvent::Close)
            keep();
    }
    return QObject::eventFilter(watched, event);
}

void WindowSizeKeeper::restore() {
    restored_ = true;
    stored_ = storedWindowSize(storage_.settings());
    if (!stored_)
        return;
    QSize size = stored_->size;
    // A screen smaller than the one the size was left on.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    window_->resize(size.expandedTo(window_->minimumSize()));
    if (stored_->maximised)
        window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
    centreOnScreen(window_);
    opened_ = sizeOf(window_);
}

void WindowSizeKeeper::keep() {
    const WindowSize now = sizeOf(window_);
    if (!now.size.isValid())
        return;
    const auto same = [&now](const std::optional<WindowSize>& size) {
        return size && size->size == now.size && size->maximised == now.maximised;
    };
    if (same(stored_) || same(opened_))
        return;
    if (!stored_ && now.size == window_->minimumSize() && !now.maximised)
        return; // as it opens anyway: nothing worth a write
    // For the next start.
    storage_.change([now](platform::Settings& settings) {
        settings.insert(kWidth, QString::number(now.size.width()));
        settings.insert(kHeight, QString::number(now.size.height()));
        settings.insert(kMaximised,
                        now.maximised ? QStringLiteral("true") : QStringLiteral("false"));
        return false;
    });
}

} // namespace widgets
