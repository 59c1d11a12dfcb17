#include "letters/Pegra.h"

#include "app/ScreenSet.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : tk::Form(QStringLiteral("Form1"), QStringLiteral("Grandipeti"))
{
    setWindowIcon(applicationIcon());
    setNoBorderIcons();
}
