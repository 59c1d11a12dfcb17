#pragma once

#include "frame/ChampionDialog.h"

// The champion dialog of Form1.
class TOKBottomDlg : public ChampionDialog {
    Q_OBJECT
public:
    TOKBottomDlg();

protected:
    void OKBtnClick() override;
};

extern TOKBottomDlg* OKBottomDlg;
