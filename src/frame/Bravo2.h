// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame/ChampionDialog.h"

// The champion dialog of Form2; "Recommencer" runs the reset it is given.
class TOKBottomDlg2 : public ChampionDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg2(std::function<void()> reset);
};

extern TOKBottomDlg2* OKBottomDlg2;
