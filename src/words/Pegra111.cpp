#include "words/Pegra111.h"

#include "app/ScreenSet.h"

TForm111* Form111 = nullptr;

TForm111::TForm111() : tk::Form(QStringLiteral("Form111"), QStringLiteral("Grandipeti"))
{
    setWindowIcon(applicationIcon());
    setNoBorderIcons();
}
