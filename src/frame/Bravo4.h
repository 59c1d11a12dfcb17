#pragma once

#include "toolkit/Toolkit.h"

// The champion dialog of Form1111, " BIG CHAMPION", with its own layout.
class TOKBottomDlg4 : public tk::Form {
    Q_OBJECT
public:
    TOKBottomDlg4();

    tk::BevelFrame* Bevel1;
    tk::Label* Label1;
    tk::Button* OKBtn;

protected:
    void OKBtnClick();
};

extern TOKBottomDlg4* OKBottomDlg4;
