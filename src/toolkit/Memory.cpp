// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Memory.h"

#include <QPixmapCache>

#include <cstdlib> // tells which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tk {

void keepPicturesOutOfTheHeap()
{
#if defined(__GLIBC__)
    constexpr int pictureSize = 128 * 1024;
    // Setting either one also stops the C library from raising them.
    mallopt(M_MMAP_THRESHOLD, pictureSize);
    mallopt(M_TRIM_THRESHOLD, pictureSize);
#endif
}

void keepFewStyleDrawings()
{
    // In KiB: the buttons of the window in front in their usual states;
    // others are drawn again when they are needed.
    QPixmapCache::setCacheLimit(1024);
}

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace tk
