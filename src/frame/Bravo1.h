#pragma once

#include "toolkit/Form.h"

class TOKBottomDlg : public tk::Form {
    Q_OBJECT
public:
    TOKBottomDlg();
};

extern TOKBottomDlg* OKBottomDlg;
