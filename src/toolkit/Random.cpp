// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Random.h"

#include <chrono>
#include <random>

namespace tk {
namespace {
RandomSource& sourceSlot()
{
    static RandomSource source;
    return source;
}

std::mt19937& engine()
{
    // Seeded once, on the first draw made without a replaced source; later draws carry on the same
    // sequence.
    static std::mt19937 generator = [] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        std::seed_seq seed{device(), device(), static_cast<unsigned>(now),
                           static_cast<unsigned>(now >> 32)};
        return std::mt19937(seed);
    }();
    return generator;
}
} // namespace

int randomBelow(int bound)
{
    if (bound <= 0)
        return 0;
    if (sourceSlot()) {
        const int n = sourceSlot()(bound);
        // A replaced source is held to the range too: for a bound of 6, an answer of 9 becomes 5
        // and -2 becomes 0.
        return n < 0 ? 0 : (n >= bound ? bound - 1 : n);
    }
    // Both ends are included here, hence bound - 1.
    return std::uniform_int_distribution<int>(0, bound - 1)(engine());
}

void setRandomSource(RandomSource source)
{
    sourceSlot() = std::move(source);
}

} // namespace tk
