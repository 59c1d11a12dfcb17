#include "frame/Bravo1.h"

#include "letters/Pegra.h"

TOKBottomDlg* OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg() : ChampionDialog(QStringLiteral("OKBottomDlg")) {}

void TOKBottomDlg::OKBtnClick()
{
    Form1->championReset({ResetStep::showNeutralMascot, ResetStep::hideLabel7,
                          ResetStep::emptyMemo1, ResetStep::emptyMemo3, ResetStep::emptyTally,
                          ResetStep::hideStars, ResetStep::focusMemo1});
}
