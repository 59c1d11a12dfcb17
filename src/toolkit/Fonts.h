// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the windows name, and what stands in for each where it is missing.
#pragma once

#include <QString>

namespace tk {

namespace face {
inline const QString comic = QStringLiteral("Comic Sans MS");
inline const QString times = QStringLiteral("Times New Roman");
inline const QString sans = QStringLiteral("MS Sans Serif");
inline const QString cotillion = QStringLiteral("Cotillion");
} // namespace face

// Registers, once at start-up, what stands in for each named face where the
// machine lacks it: Comic Neue, Liberation Serif, Liberation Sans and the
// school cursive Ecolier_court. A machine that has the original faces keeps
// them. Reads no font list: the font database is left to the first paint.
void installFontSubstitutes();

} // namespace tk
