#include "frame/Bravo2.h"

#include "app/ScreenSet.h"

TOKBottomDlg2* OKBottomDlg2 = nullptr;

TOKBottomDlg2::TOKBottomDlg2() : tk::Form(QStringLiteral("OKBottomDlg2"), QStringLiteral("Grandipeti"))
{
    setWindowIcon(applicationIcon());
}
