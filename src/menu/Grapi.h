#pragma once

#include "toolkit/Form.h"

class TGrandipeti : public tk::Form {
    Q_OBJECT
public:
    TGrandipeti();
};

extern TGrandipeti* Grandipeti;
