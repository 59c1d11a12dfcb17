// SPDX-License-Identifier: GPL-3.0-or-later
// The style's standard icons, made once and shared by every window.
#pragma once

namespace tk {

// Qt's style makes a new icon each time a box or a dialog button asks for
// one, and files each icon's drawn pictures in the shared pixmap cache under
// a name of their own. Emptying the cache drops the pictures but keeps those
// names, so every error box, confirmation box and dialog button shown would
// leave a few hundred bytes behind for good. With this style in place the
// same icon comes back each time, its pictures under the same names, found
// again or replaced. The question and error boxes' icons are the program's
// own, drawn sharp at any size. Run once, before the first window.
void shareStandardIcons();

} // namespace tk
