// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Bravo4.h"

#include "frame/ChampionDialog.h"
#include "frame/ExerciseFrame.h"

// Lays out Form1111's champion dialog and wires its button to the reset given at construction;
// this global starts null and the constructor does not set it.
TOKBottomDlg4* OKBottomDlg4 = nullptr;

TOKBottomDlg4::TOKBottomDlg4(std::function<void()> reset)
    : tk::Form(QStringLiteral("OKBottomDlg4"), QStringLiteral("Dialogue")),
      m_reset(std::move(reset))
{
    // The bevel's 8 + 297 leaves 8 of the 313 pixels on the right, the same margin as on the left.
    setFixedDialogFrameWithCloseBox(QSize(313, 214));
    setColour(tk::colourOf(tk::ColourRole::bigChampionGround));
    centreOnScreen();

    Bevel1 = new tk::BevelFrame(this, QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 8, 297, 161);

    Label1 = new tk::Label(this, QStringLiteral("Label1"), QStringLiteral(" BIG CHAMPION"));
    Label1->setFontSpec(tk::pixelFont(tk::face::comic, 21, true, true));
    Label1->setColours(tk::colourOf(tk::ColourRole::bigChampionText));
    Label1->move(72, 72);
    sayOnClick(Label1);

    OKBtn = makeRecommencerButton(this, QRect(104, 180, 113, 25), 16, [this] { OKBtnClick(); });
}

void TOKBottomDlg4::OKBtnClick()
{
    // The reset must be callable: an empty std::function throws here.
    m_reset();
}
