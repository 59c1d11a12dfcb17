#include "frame/Bravo4.h"

#include "frame/ChampionDialog.h"
#include "frame/ExerciseFrame.h"
#include "toolkit/StoredPictures.h"
#include "words/Pegra1111.h"

TOKBottomDlg4* OKBottomDlg4 = nullptr;

TOKBottomDlg4::TOKBottomDlg4()
    : tk::Form(QStringLiteral("OKBottomDlg4"), QStringLiteral("Dialogue"))
{
    setWindowIcon(tk::applicationIcon());
    setFixedDialogFrameWithCloseBox(QSize(313, 214));
    setColour(QColor(0x00, 0x00, 0xFF));
    centreOnScreen();

    Bevel1 = new tk::BevelFrame(this, QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 8, 297, 161);

    Label1 = new tk::Label(this, QStringLiteral("Label1"), QStringLiteral(" BIG CHAMPION"));
    Label1->setFontSpec(tk::pixelFont(tk::face::comic, 21, true, true));
    Label1->setColours(QColor(0xFF, 0x00, 0x00));
    Label1->move(72, 72);

    OKBtn = makeRecommencerButton(this, QRect(104, 180, 113, 25), 16, [this] { OKBtnClick(); });
}

void TOKBottomDlg4::OKBtnClick()
{
    if (auto* window = qobject_cast<ExerciseFrame*>(Form1111))
        window->championReset({ResetStep::showNeutralMascot, ResetStep::hideLabel7,
                               ResetStep::emptyMemo1, ResetStep::emptyMemo2, ResetStep::emptyMemo3,
                               ResetStep::emptyTally, ResetStep::hideStars, ResetStep::hideLabel6,
                               ResetStep::hideLabel8, ResetStep::focusMemo1});
}
