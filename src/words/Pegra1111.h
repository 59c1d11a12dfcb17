#pragma once

#include "toolkit/Form.h"

class TForm1111 : public tk::Form {
    Q_OBJECT
public:
    TForm1111();
};

extern TForm1111* Form1111;
