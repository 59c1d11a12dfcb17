// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: the help text in an editable box and "OK", which hides it.
#pragma once

#include "toolkit/Form.h"

namespace tk {
class BevelFrame;
class Button;
class Memo;
} // namespace tk

class TOKBottomDlg1 : public tk::Form {
    Q_OBJECT
public:
    TOKBottomDlg1();

    tk::BevelFrame* Bevel1;
    tk::Button* OKBtn;
    tk::Memo* Memo1;

    void OKBtnClick();

protected:
    // The help's reading stops with its window.
    void hideEvent(QHideEvent* event) override;
};

extern TOKBottomDlg1* OKBottomDlg1;
