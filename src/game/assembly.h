// SPDX-License-Identifier: GPL-3.0-or-later
// The game put together: everything that listens to the game window, made and connected in this
// one place, each a child of the window. A new reaction to a deal is added here, never in the
// window.
#pragma once

namespace platform {
struct Services;
}

namespace game {

class Form1;

// Call once form is made, before it loads; services outlive it.
void assemble(Form1& form, const platform::Services& services);

} // namespace game
