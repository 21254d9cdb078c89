// SPDX-License-Identifier: GPL-3.0-or-later
// The size the player left the game window at, kept beside the hall of fame in the same file.
#pragma once

#include "platform/storage.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <optional>

namespace widgets {

struct WindowSize {
    QSize size; // of the window when not maximised
    bool maximised = false;
};

// Nothing when none is stored or what is stored is no size.
std::optional<WindowSize> storedWindowSize(const platform::Settings& settings);

// Opens window at the size the player left it at, within what its screen offers and never below
// its minimum, maximised again if it was left so, and centred at that size; keeps the size it is
// closed at for the next start. A size the player did not change is not written again: one left
// on a larger screen stays stored for when the game is back on it.
class WindowSizeKeeper final : public QObject {
    Q_OBJECT
public:
    // Install before the window is first shown; storage outlives the keeper.
    WindowSizeKeeper(QWidget* window, platform::Storage& storage);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();
    void keep();

    QPointer<QWidget> window_;
    platform::Storage& storage_;
    bool restored_ = false;
    std::optional<WindowSize> stored_;
    std::optional<WindowSize> opened_; // as the window was given it at its first showing
};

} // namespace widgets
