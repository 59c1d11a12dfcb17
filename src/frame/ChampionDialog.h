// What the champion dialogs share: the "Recommencer" button, and the one
// layout of the dialogs of exercises 1 to 3 (exercise 4's has its own).
// Each showing is a fresh dialog (tk::showModalOnce); "Recommencer" sets the
// modal result 1, then runs OKBtnClick, the champion reset of its window.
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

protected:
    explicit ChampionDialog(const QString& instanceName);
    // The champion reset of the dialog's exercise window.
    virtual void OKBtnClick() = 0;
};
