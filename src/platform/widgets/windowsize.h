// The size the player left the game window at, kept beside the hall of fame in the same file.
#pragma once

#include <QSize>

#include <optional>

class QWidget;

namespace platform {

class SettingsStore;

struct WindowSize {
    QSize size; // of the window when not maximised
    bool maximised = false;
};

// Read within a round of the store, the one that reads the hall of fame at start-up. Nothing when
// none is stored or what is stored is no size.
std::optional<WindowSize> storedWindowSize(SettingsStore& store);

// Gives window the size the player left it at, within what its screen offers and never below its
// minimum; maximised again if it was left so. Call before the window is shown. False when it
// keeps its size.
bool restoreWindowSize(QWidget* window, const std::optional<WindowSize>& left);

// Keeps window's size for the next start when it is not the one stored, as read at start-up.
// False when it could not be saved.
bool keepWindowSize(const QWidget* window, SettingsStore& store,
                    const std::optional<WindowSize>& stored);

} // namespace platform
