#pragma once

#include "toolkit/Form.h"

class TOKBottomDlg4 : public tk::Form {
    Q_OBJECT
public:
    TOKBottomDlg4();
};

extern TOKBottomDlg4* OKBottomDlg4;
