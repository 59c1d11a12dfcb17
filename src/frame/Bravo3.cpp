#include "frame/Bravo3.h"

#include "frame/ExerciseFrame.h"
#include "words/Pegra111.h"

TOKBottomDlg3* OKBottomDlg3 = nullptr;

TOKBottomDlg3::TOKBottomDlg3() : ChampionDialog(QStringLiteral("OKBottomDlg3")) {}

void TOKBottomDlg3::OKBtnClick()
{
    if (auto* window = qobject_cast<ExerciseFrame*>(Form111))
        window->championReset({ResetStep::showNeutralMascot, ResetStep::hideLabel7,
                               ResetStep::hideLabel8, ResetStep::emptyMemo1, ResetStep::emptyMemo3,
                               ResetStep::emptyTally, ResetStep::hideStars, ResetStep::focusMemo1});
}
