// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame/ChampionDialog.h"

// The champion dialog of Form1; "Recommencer" runs the reset it is given.
class TOKBottomDlg : public ChampionDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg(std::function<void()> reset);
};

extern TOKBottomDlg* OKBottomDlg;
