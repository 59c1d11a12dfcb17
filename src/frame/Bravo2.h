#pragma once

#include "toolkit/Form.h"

class TOKBottomDlg2 : public tk::Form {
    Q_OBJECT
public:
    TOKBottomDlg2();
};

extern TOKBottomDlg2* OKBottomDlg2;
