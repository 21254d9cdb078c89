// SPDX-License-Identifier: GPL-3.0-or-later
// The Window section: Width, Height and Maximized.
#include "windowsize.h"

#include "platform/settingslayout.h"
#include "platform/settingsstore.h"
#include "widgets/controls.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace widgets {

namespace {

const QString kWidth = platform::settings::windowWidthKey();
const QString kHeight = platform::settings::windowHeightKey();
const QString kMaximised = platform::settings::windowMaximisedKey();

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

std::optional<WindowSize> storedWindowSize(platform::SettingsStore& store) {
    const auto width = length(store.value(kWidth));
    const auto height = length(store.value(kHeight));
    if (!width || !height)
        return std::nullopt;
    return WindowSize{{*width, *height}, store.value(kMaximised) == QStringLiteral("true")};
}

WindowSizeKeeper::WindowSizeKeeper(QWidget* window, platform::SettingsStore& store)
    : QObject(window)
    , window_(window)
    , store_(store) {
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
    {
        const platform::StoreRound look(store_, platform::StoreRound::Kind::Reading);
        stored_ = storedWindowSize(store_);
    }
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
    // For the next start; nobody is left to tell if it cannot be kept.
    platform::StoreRound round(store_, platform::StoreRound::Kind::Writing);
    store_.setValue(kWidth, QString::number(now.size.width()));
    store_.setValue(kHeight, QString::number(now.size.height()));
    store_.setValue(kMaximised, now.maximised ? QStringLiteral("true") : QStringLiteral("false"));
    (void)round.commit();
}

} // namespace widgets
