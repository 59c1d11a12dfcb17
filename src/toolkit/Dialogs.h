// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own boxes.
#pragma once

#include <QString>

namespace tk {

// A modal question box centred on the screen with the buttons "&Oui"
// (default, Enter) and "&Non" (cancel, Escape). True only for "Oui".
bool askYesNo(const QString& caption, const QString& question);

} // namespace tk
