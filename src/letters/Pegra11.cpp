#include "letters/Pegra11.h"

#include "app/ScreenSet.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : tk::Form(QStringLiteral("Form2"), QStringLiteral("Grandipeti"))
{
    setWindowIcon(applicationIcon());
    setNoBorderIcons();
}
