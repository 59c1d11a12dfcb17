// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own boxes.
#pragma once

#include <QString>
#include <functional>

namespace tk {

// A modal question box centred on the screen with the buttons "&Oui"
// (default, Enter) and "&Non" (cancel, Escape). True only for "Oui".
// pointedAt, when set, runs when the pointer moves onto a button or Tab
// brings the focus to it: true for "Oui", false for "Non".
bool askYesNo(const QString& caption, const QString& question,
              std::function<void(bool yes)> pointedAt = {});

} // namespace tk
