// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, ending at the main menu's first paint.
#include "app/Pegra1.h"
#include "app/ScreenSet.h"
#include "menu/Grapi.h"

#include <QApplication>
#include <QEvent>

namespace {
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Grandipeti && event->type() == QEvent::Paint)
            QCoreApplication::exit(0);
        return false;
    }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint watcher;
    app.installEventFilter(&watcher);
    const std::unique_ptr<ScreenSet> screens = startPegra1();
    return QApplication::exec();
}
