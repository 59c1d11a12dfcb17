// SPDX-License-Identifier: GPL-3.0-or-later
// A crash planted on purpose, for the check that a crash's input is kept
// (fuzz/run-fuzz.sh --planted): with GRANDIPETI_FUZZ_PLANTED set in the
// environment, an input that begins with its value aborts. Without it, the
// targets fuzz as they always do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

inline void crashIfPlanted(const uint8_t* data, size_t size)
{
    static const char* const planted = std::getenv("GRANDIPETI_FUZZ_PLANTED");
    if (planted && *planted && size >= std::strlen(planted) &&
        std::memcmp(data, planted, std::strlen(planted)) == 0)
        std::abort();
}
