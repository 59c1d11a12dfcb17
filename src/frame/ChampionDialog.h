// SPDX-License-Identifier: GPL-3.0-or-later
// What the champion dialogs share: the "Recommencer" button, and the one
// layout of the dialogs of exercises 1 to 3 (exercise 4's has its own).
// A dialog is given the champion reset of its exercise window when it is
// made, and knows nothing else of the window: "Recommencer" sets the modal
// result 1, then runs OKBtnClick, which runs that reset.
#pragma once

#include "toolkit/Toolkit.h"

// "Recommencer": default button, modal result 1, first in the tab order;
// its click runs the given handler.
tk::Button* makeRecommencerButton(tk::Form* dialog, const QRect& geometry, int fontPixels,
                                  std::function<void()> handler);

// The dialog "8 Grandipetis de gagné" of exercises 1 to 3.
class ChampionDialog : public tk::Form {
    Q_OBJECT
public:
    tk::BevelFrame* Bevel1;
    tk::Label* Label1;
    tk::Label* Label2;
    tk::Button* OKBtn;

    // Runs the champion reset the dialog was given.
    void OKBtnClick();

protected:
    ChampionDialog(const QString& instanceName, std::function<void()> reset);

private:
    std::function<void()> m_reset;
};
