#pragma once

#include "toolkit/Form.h"

class TOKBottomDlg3 : public tk::Form {
    Q_OBJECT
public:
    TOKBottomDlg3();
};

extern TOKBottomDlg3* OKBottomDlg3;
