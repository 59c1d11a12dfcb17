// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a screen reader runs on the desktop: an assistive technology that
// listens to the keyboard through the accessibility bus (at-spi2-core's
// device event controller), as Orca does to take its own keys. Tools that
// only read the windows (an on-screen keyboard, a test) do not.
#pragma once

#include <functional>

namespace tk {

// Tells watcher at once whether a screen reader runs, then at each change,
// for as long as the program runs. Asks the desktop without waiting on it;
// where there is no accessibility bus, no screen reader runs.
void watchScreenReader(std::function<void(bool running)> watcher);

} // namespace tk
