#pragma once

#include "toolkit/Form.h"

class TOKBottomDlg1 : public tk::Form {
    Q_OBJECT
public:
    TOKBottomDlg1();
};

extern TOKBottomDlg1* OKBottomDlg1;
