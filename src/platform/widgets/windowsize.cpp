// The Window section: Width, Height and Maximized.
#include "windowsize.h"

#include "platform/settingsstore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

// Keeps the window's size as text under three keys of the settings store. What was read at
// start-up serves twice: to restore the window, and later to tell whether its size has changed
// enough to need writing.
const QString kWidth = QStringLiteral("Window/Width");
const QString kHeight = QStringLiteral("Window/Height");
const QString kMaximised = QStringLiteral("Window/Maximized");

// Far beyond any screen: a hand-edited value past it is no size the player left.
constexpr int kLargest = 100000;

// Text that is no number, zero, negative or above kLargest gives nothing.
std::optional<int> length(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0 || value > kLargest)
        return std::nullopt;
    return value;
}

// A maximised or full-screen window reports the size it would return to, not the screen's.
WindowSize sizeOf(const QWidget* window) {
    const bool maximised = window->isMaximized() || window->isFullScreen();
    return {maximised ? window->normalGeometry().size() : window->size(), maximised};
}

} // namespace

std::optional<WindowSize> storedWindowSize(SettingsStore& store) {
    const auto width = length(store.value(kWidth));
    const auto height = length(store.value(kHeight));
    // One bad length discards both, so a stored size is never half used.
    if (!width || !height)
        return std::nullopt;
    return WindowSize{{*width, *height}, store.value(kMaximised) == QStringLiteral("true")};
}

bool restoreWindowSize(QWidget* window, const std::optional<WindowSize>& left) {
    if (!left)
        return false;
    QSize size = left->size;
    // A screen smaller than the one the size was left on.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    // The minimum is applied last and so wins over the screen's limit.
    window->resize(size.expandedTo(window->minimumSize()));
    // Adds the flag to the window's other states instead of replacing them.
    if (left->maximised)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return true;
}

bool keepWindowSize(const QWidget* window, SettingsStore& store,
                    const std::optional<WindowSize>& stored) {
    const WindowSize now = sizeOf(window);
    // No usable size to keep is not a failure to save, hence true.
    if (!now.size.isValid())
        return true;
    if (stored && stored->size == now.size && stored->maximised == now.maximised)
        return true;
    if (!stored && now.size == window->minimumSize() && !now.maximised)
        return true; // as it opens anyway: nothing worth a write
    // The three values are written in one round, and its commit() decides the result.
    StoreRound round(store, StoreRound::Kind::Writing);
    store.setValue(kWidth, QString::number(now.size.width()));
    store.setValue(kHeight, QString::number(now.size.height()));
    store.setValue(kMaximised, now.maximised ? QStringLiteral("true") : QStringLiteral("false"));
    return round.commit();
}

} // namespace platform
