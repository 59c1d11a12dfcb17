// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Bravo1.h"

// Names the shared champion dialog for Form1; its global starts null.
TOKBottomDlg* OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg(std::function<void()> reset)
    : ChampionDialog(QStringLiteral("OKBottomDlg"), std::move(reset))
{
}
