#include "words/Pegra1111.h"

#include "app/ScreenSet.h"

TForm1111* Form1111 = nullptr;

TForm1111::TForm1111() : tk::Form(QStringLiteral("Form1111"), QStringLiteral("Grandipeti"))
{
    setWindowIcon(applicationIcon());
    setNoBorderIcons();
}
