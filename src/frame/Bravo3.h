#pragma once

#include "frame/ChampionDialog.h"

// The champion dialog of Form111.
class TOKBottomDlg3 : public ChampionDialog {
    Q_OBJECT
public:
    TOKBottomDlg3();

protected:
    void OKBtnClick() override;
};

extern TOKBottomDlg3* OKBottomDlg3;
