// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Bravo3.h"

// Names the shared champion dialog for Form111; its global starts null.
TOKBottomDlg3* OKBottomDlg3 = nullptr;

TOKBottomDlg3::TOKBottomDlg3(std::function<void()> reset)
    : ChampionDialog(QStringLiteral("OKBottomDlg3"), std::move(reset))
{
}
