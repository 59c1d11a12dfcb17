#include "menu/Aider.h"

#include "app/ScreenSet.h"

TOKBottomDlg1* OKBottomDlg1 = nullptr;

TOKBottomDlg1::TOKBottomDlg1() : tk::Form(QStringLiteral("OKBottomDlg1"), QStringLiteral("AIDE"))
{
    setWindowIcon(applicationIcon());
    setFixedDialogFrame(QSize(410, 214));
}
