#include "app/Pegra1.h"

#include "app/ScreenSet.h"
#include "menu/Grapi.h"
#include "toolkit/Error.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"
#include "toolkit/StoredPictures.h"

#include <QApplication>

void startPegra1()
{
    const QString title = QStringLiteral("Grandipeti");
    QApplication::setApplicationName(title);
    tk::setApplicationTitle(title);
    QApplication::setWindowIcon(tk::applicationIcon());
    tk::installFontSubstitutes();
    tk::installActivationTracker();
    createScreenSet();
    Grandipeti->show();
}

int runPegra1(int argc, char** argv)
{
    // The program takes no command line: only its own name reaches Qt.
    int ownArgc = argc > 0 ? 1 : 0;
    QApplication application(ownArgc, argv);
    startPegra1();
    const int status = QApplication::exec();
    destroyScreenSet();
    return status;
}
