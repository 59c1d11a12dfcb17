// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Fonts.h"

#include <QFont>
#include <QFontDatabase>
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
    // The list of installed families, read once: asking for each face by
    // name would make fontconfig resolve its aliases, a cost at every start.
    const QStringList installed = QFontDatabase::families();
    for (const Substitute& s : table)
        if (!installed.contains(s.face, Qt::CaseInsensitive))
            QFont::insertSubstitutions(s.face, s.standIns);
}

} // namespace tk
