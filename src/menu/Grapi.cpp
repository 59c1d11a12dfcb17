#include "menu/Grapi.h"

#include "app/ScreenSet.h"

TGrandipeti* Grandipeti = nullptr;

TGrandipeti::TGrandipeti() : tk::Form(QStringLiteral("Grandipeti"), QStringLiteral("Grandipeti"))
{
    setWindowIcon(applicationIcon());
    setColour(QColor(0x29, 0xD6, 0xD1));
    // Restored bounds, outer size; the window opens maximised.
    setGeometry(210, 57, 544, 459);
    setWindowState(Qt::WindowMaximized);
}
