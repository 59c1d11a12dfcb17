// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one source of chance: a uniform whole number below a bound.
// Tests replace it to force exact draws.
#pragma once

#include <functional>

namespace tk {

using RandomSource = std::function<int(int bound)>;

// A number from 0 to bound - 1 (0 when bound is not positive).
int randomBelow(int bound);

// Replaces the source; an empty function restores the clock-seeded one.
void setRandomSource(RandomSource source);

} // namespace tk
