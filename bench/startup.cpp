// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, told step by step: the application object, the
// fonts, each window made, the menu shown, mapped and painted. Ends once the
// menu has painted and all ten windows are made.
#include "BenchClock.h"
#include "app/Pegra1.h"
#include "app/ScreenSet.h"
#include "menu/Grapi.h"

#include <QApplication>
#include <QEvent>

namespace {
bool painted = false;
int made = 0;

void endWhenDone()
{
    if (painted && made == 10)
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted && watched == Grandipeti && event->type() == QEvent::Paint) {
            painted = true;
            // Once the whole menu has painted.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    bench::step(QStringLiteral("first paint"));
                    endWhenDone();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv)
{
    bench::execMs();
    // As the program starts.
    preparePegra1Application();
    QApplication app(argc, argv);
    bench::step(QStringLiteral("application"));
    FirstPaint watcher;
    app.installEventFilter(&watcher);
    bench::MapWatcher mapped([] {
        return Grandipeti ? std::uintptr_t(Grandipeti->internalWinId()) : std::uintptr_t(0);
    });
    app.installNativeEventFilter(&mapped);
    setStartupStepWatcher([](const QString& step) {
        if (step == QLatin1String("fonts") || step == QLatin1String("shown")) {
            bench::step(step);
        } else {
            bench::step(QStringLiteral("window ") + step);
            ++made;
            endWhenDone();
        }
    });
    const std::unique_ptr<ScreenSet> screens = startPegra1();
    const int status = QApplication::exec();
    bench::peak();
    return status;
}
