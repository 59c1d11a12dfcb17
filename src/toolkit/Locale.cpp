// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Locale.h"

#include <QByteArray>
#include <QtGlobal>

#include <clocale>
#include <langinfo.h>

namespace tk {

void useUtf8Characters()
{
    if (!std::setlocale(LC_ALL, ""))
        return;
    const QByteArray codeset = nl_langinfo(CODESET);
    if (codeset == "UTF-8" || !qEnvironmentVariableIsEmpty("LC_ALL"))
        return;
    // Where Qt would look next, before it looks.
    if (std::setlocale(LC_CTYPE, "C.UTF-8"))
        qputenv("LC_CTYPE", "C.UTF-8");
}

} // namespace tk
