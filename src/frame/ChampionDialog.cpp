// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/ChampionDialog.h"

#include "toolkit/Colours.h"

#include "frame/ExerciseFrame.h"

// Builds the "Recommencer" button and the dialog that tells of eight tokens won. A click goes from
// the button's handler to OKBtnClick, which runs the reset stored at construction, so the dialog
// needs no knowledge of the window behind it. That reset must be callable, and whatever it
// captures must live as long as the dialog.
tk::Button* makeRecommencerButton(tk::Form* dialog, const QRect& geometry, int fontPixels,
                                  std::function<void()> handler)
{
    auto* button = new tk::Button(dialog, QStringLiteral("OKBtn"), QStringLiteral("Recommencer"));
    button->setGeometry(geometry);
    button->setFont(tk::pixelFont(tk::face::comic, fontPixels));
    button->setDefault(true);
    button->setModalResult(tk::Form::ModalOk);
    button->onClick = std::move(handler);
    sayWhenPointedAt(button, speech::Event::restartButton);
    // Taken once the button is fully set up, so the keyboard reaches it without a Tab.
    button->setFocus();
    return button;
}

ChampionDialog::ChampionDialog(const QString& instanceName, std::function<void()> reset)
    : tk::Form(instanceName, QStringLiteral("Grandipeti")), m_reset(std::move(reset))
{
    setFixedDialogFrameWithTitleButtons(QSize(313, 178));
    setColour(tk::colourOf(tk::ColourRole::championGround));
    centreOnScreen();

    Bevel1 = new tk::BevelFrame(this, QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 8, 297, 121);

    Label1 =
        new tk::Label(this, QStringLiteral("Label1"), QStringLiteral("8 Grandipetis de gagné"));
    Label1->setFontSpec(tk::pixelFont(tk::face::comic, 19, false, true));
    Label1->setColours(tk::colourOf(tk::ColourRole::championText));
    Label1->move(32, 32);

    Label2 = new tk::Label(this, QStringLiteral("Label2"), QStringLiteral("Tu es trés fort (e)"));
    Label2->setFontSpec(tk::pixelFont(tk::face::comic, 24, true));
    Label2->setColours(tk::colourOf(tk::ColourRole::championText));
    Label2->move(40, 72);
    sayOnClick(Label1);
    sayOnClick(Label2);

    // 104 + 105 leaves 104 of the 313 pixels on the right, which centres the button.
    OKBtn = makeRecommencerButton(this, QRect(104, 140, 105, 25), 11, [this] { OKBtnClick(); });
}

void ChampionDialog::OKBtnClick()
{
    m_reset();
}
