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

// The C library gives each thread that allocates a heap of its own, up to
// eight for each core. The program's few threads (the display's, the
// accessibility bus's, the voice's) allocate little, but what they free
// stays scattered over their heaps, which are rarely handed back whole: over
// hours the resident memory creeps up with nothing alive in it. Two heaps
// serve them all, the main thread's and one shared. Run once, before the
// first thread starts (before the application object).
void keepFewHeaps();
// How many heaps the C library has made so far; 0 where it cannot tell.
int heapsMade();

// The style keeps a drawing of each button panel it paints, one for every
// size, state (pointed at, pressed, in an active window) and palette, for the
// next paint. Left to itself it keeps up to 10 MiB of them, which a child
// pointing at every button of every window fills within the hour; the
// buttons of the window in front need well under 1 MiB. Run once, before the
// first window.
void keepFewStyleDrawings();

// Hands the heap's free pages back to the system. Run when a window made for
// one showing is gone, the moment the program has just freed the most.
void giveBackFreedMemory();

} // namespace tk
