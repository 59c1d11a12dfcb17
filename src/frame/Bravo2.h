#pragma once

#include "frame/ChampionDialog.h"

// The champion dialog of Form2.
class TOKBottomDlg2 : public ChampionDialog {
    Q_OBJECT
public:
    TOKBottomDlg2();

protected:
    void OKBtnClick() override;
};

extern TOKBottomDlg2* OKBottomDlg2;
