#pragma once

#include "toolkit/Form.h"

class TForm111 : public tk::Form {
    Q_OBJECT
public:
    TForm111();
};

extern TForm111* Form111;
