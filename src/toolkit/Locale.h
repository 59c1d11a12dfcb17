// SPDX-License-Identifier: GPL-3.0-or-later
// The character set the program runs in.
#pragma once

namespace tk {

// Qt works in UTF-8 and, where the environment names no UTF-8 locale (a
// program started with no LANG at all, from a bare service or `env -i`),
// takes C.UTF-8 for characters instead; later releases also say so on
// standard error. Called first, before any application object is made: the
// program takes C.UTF-8 for characters itself there, silently, on every
// release. A locale the user set with LC_ALL is left as it is.
void useUtf8Characters();

} // namespace tk
