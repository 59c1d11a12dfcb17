// SPDX-License-Identifier: GPL-3.0-or-later
// grandipeti-contenu: the teachers' tool for the word list and the sentence file.
// Without an argument it opens the teachers' window (in a terminal without a display it
// prints its usage, as before); with one, it is the command line.
#include "EditorWindow.h"
#include "content.h"
#include "toolkit/Locale.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Whether a window can be opened here: a display, or a platform chosen explicitly.
bool canShowWindow()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[])
{
    tk::useUtf8Characters();
    if (argc <= 1 && canShowWindow())
        return editor::runEditor(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = content::run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
