// SPDX-License-Identifier: GPL-3.0-or-later
// How the memory the program frees goes back to the system.
#pragma once

namespace tk {

// From here on, every block the size of a picture (128 KiB and over) is a
// mapping of its own, handed back whole when freed. Left to itself, the C
// library raises that size to the largest block freed so far (the background
// picture, several MiB) and then keeps up to twice as much freed memory at
// the top of its heap: the program's resident memory would follow the last
// pictures dropped, not the windows alive. Run once, before the first window.
void keepPicturesOutOfTheHeap();

// Hands the heap's free pages back to the system. Run when a window made for
// one showing is gone, the moment the program has just freed the most.
void giveBackFreedMemory();

} // namespace tk
