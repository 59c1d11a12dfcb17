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
    for (const Substitute& s : table)
        if (!QFontDatabase::hasFamily(s.face))
            QFont::insertSubstitutions(s.face, s.standIns);
}

} // namespace tk
