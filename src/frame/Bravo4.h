// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Toolkit.h"

// The champion dialog of Form1111, " BIG CHAMPION", with its own layout;
// "Recommencer" runs the reset it is given.
class TOKBottomDlg4 : public tk::Form {
    Q_OBJECT
public:
    explicit TOKBottomDlg4(std::function<void()> reset);

    tk::BevelFrame* Bevel1;
    tk::Label* Label1;
    tk::Button* OKBtn;

    void OKBtnClick();

private:
    std::function<void()> m_reset;
};

extern TOKBottomDlg4* OKBottomDlg4;
