// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame/ChampionDialog.h"

// The champion dialog of Form111; "Recommencer" runs the reset it is given.
class TOKBottomDlg3 : public ChampionDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg3(std::function<void()> reset);
};

extern TOKBottomDlg3* OKBottomDlg3;
