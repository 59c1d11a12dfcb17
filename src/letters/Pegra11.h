#pragma once

#include "toolkit/Form.h"

class TForm2 : public tk::Form {
    Q_OBJECT
public:
    TForm2();
};

extern TForm2* Form2;
