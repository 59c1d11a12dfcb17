#include "frame/Bravo3.h"

#include "app/ScreenSet.h"

TOKBottomDlg3* OKBottomDlg3 = nullptr;

TOKBottomDlg3::TOKBottomDlg3() : tk::Form(QStringLiteral("OKBottomDlg3"), QStringLiteral("Grandipeti"))
{
    setWindowIcon(applicationIcon());
}
