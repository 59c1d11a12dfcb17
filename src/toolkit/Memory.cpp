// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Memory.h"

#include <QPixmapCache>

#include <cstdio>
#include <cstdlib> // tells which C library this is
#include <cstring>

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

void keepFewHeaps()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

int heapsMade()
{
#if defined(__GLIBC__)
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out)
        return 0;
    malloc_info(0, out);
    std::fclose(out);
    // One <heap nr="..."> element for each heap.
    int heaps = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at)
        ++heaps;
    std::free(text);
    return heaps;
#else
    return 0;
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
