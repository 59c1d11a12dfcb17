// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen letter keyboard: keys that type into a text box through the
// box's typed-key path, for a child with a touchscreen or an interactive
// whiteboard and no keyboard at hand.
#pragma once

namespace tk {

// Whether the windows show their on-screen keyboard at every opening (the
// teacher's choice: settings file or command line), rather than only once
// the child touches the window with a finger. Off until start-up says.
void setKeyboardAtEveryOpening(bool shown);
bool keyboardAtEveryOpening();

} // namespace tk
