#include "frame/Bravo1.h"

#include "app/ScreenSet.h"

TOKBottomDlg* OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg() : tk::Form(QStringLiteral("OKBottomDlg"), QStringLiteral("Grandipeti"))
{
    setWindowIcon(applicationIcon());
}
