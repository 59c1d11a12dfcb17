// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Fonts.h"

#include <QFont>
#include <QStringList>

namespace tk {

void installFontSubstitutes()
{
    struct Substitute {
        QString face;
        QStringList standIns;
    };
    const Substitute table[] = {
        {face::comic, {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")}},
        {face::times, {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {face::sans, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {face::cotillion, {QStringLiteral("Ecolier_court"), QStringLiteral("Comic Neue")}},
    };
    // Registered whatever the machine has: a font asks for its substitutes
    // only when its own family is not installed, so the original face wins
    // where it exists, and nothing reads the font database before the first
    // window paints.
    for (const Substitute& s : table)
        QFont::insertSubstitutions(s.face, s.standIns);
}

} // namespace tk
