#include "frame/Bravo2.h"

#include "frame/ExerciseFrame.h"
#include "letters/Pegra11.h"

TOKBottomDlg2* OKBottomDlg2 = nullptr;

TOKBottomDlg2::TOKBottomDlg2() : ChampionDialog(QStringLiteral("OKBottomDlg2")) {}

void TOKBottomDlg2::OKBtnClick()
{
    if (auto* window = qobject_cast<ExerciseFrame*>(Form2))
        window->championReset({ResetStep::showNeutralMascot, ResetStep::hideLabel7,
                               ResetStep::hideLabel8, ResetStep::emptyMemo1, ResetStep::emptyMemo3,
                               ResetStep::emptyTally, ResetStep::hideStars, ResetStep::focusMemo1});
}
