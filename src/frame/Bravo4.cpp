#include "frame/Bravo4.h"

#include "app/ScreenSet.h"

TOKBottomDlg4* OKBottomDlg4 = nullptr;

TOKBottomDlg4::TOKBottomDlg4() : tk::Form(QStringLiteral("OKBottomDlg4"), QStringLiteral("Dialogue"))
{
    setWindowIcon(applicationIcon());
}
