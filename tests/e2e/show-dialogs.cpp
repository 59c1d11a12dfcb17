// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the four champion dialogs, as the program builds
// them, and waits to be killed: the real-window test reads the hints each
// window gives the window manager (title-bar buttons, allowed actions).
#include "frame/Bravo1.h"
#include "frame/Bravo2.h"
#include "frame/Bravo3.h"
#include "frame/Bravo4.h"

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const auto noReset = [] {};
    std::unique_ptr<tk::Form> dialogs[] = {
        std::make_unique<TOKBottomDlg>(noReset), std::make_unique<TOKBottomDlg2>(noReset),
        std::make_unique<TOKBottomDlg3>(noReset), std::make_unique<TOKBottomDlg4>(noReset)};
    for (auto& dialog : dialogs) {
        dialog->show();
        std::printf("%s 0x%llx\n", qPrintable(dialog->objectName()),
                    static_cast<unsigned long long>(dialog->winId()));
    }
    std::fflush(stdout);
    return QApplication::exec();
}
