// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Bravo2.h"

// Names the shared champion dialog for Form2; its global starts null.
TOKBottomDlg2* OKBottomDlg2 = nullptr;

TOKBottomDlg2::TOKBottomDlg2(std::function<void()> reset)
    : ChampionDialog(QStringLiteral("OKBottomDlg2"), std::move(reset))
{
}
