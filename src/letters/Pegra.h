#pragma once

#include "toolkit/Form.h"

class TForm1 : public tk::Form {
    Q_OBJECT
public:
    TForm1();
};

extern TForm1* Form1;
