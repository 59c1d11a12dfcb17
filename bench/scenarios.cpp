// SPDX-License-Identifier: GPL-3.0-or-later
// Work the pupil does, measured inside one process under the offscreen
// platform (run from the directory that holds the files):
//   nouveau-mot N   N clicks on "Nouveau mot": prints milliseconds per click
//                   and the growth of peak resident memory in KiB
//   ex4-open        opening exercise 4 (loads adresse.adr)
//   ex1-round       eight right answers in exercise 1 up to the champion dialog
//   first-open F    once the menu has painted and every window is made, a
//                   click on the menu entry of exercise window F (Form1,
//                   Form2, Form111, Form1111) up to the end of that window's
//                   first paint: prints the milliseconds (on a real display)
// Under callgrind only the scenario itself is counted.
#include "app/Pegra1.h"
#include "app/ScreenSet.h"
#include "letters/Pegra.h"
#include "menu/Grapi.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <valgrind/callgrind.h>

namespace {

long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

template <class T> T* widget(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "no widget %s in %s\n", name, qPrintable(window->objectName()));
        std::exit(2);
    }
    return found;
}

void showAsFromMenu(tk::Form* form)
{
    Grandipeti->activateWindow();
    QCoreApplication::processEvents();
    form->showForm();
    QCoreApplication::processEvents();
}

// Presses "Recommencer" in each champion dialog that opens.
void answerChampionDialogs()
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            if (auto* ok = modal->findChild<tk::Button*>(QStringLiteral("OKBtn")))
                ok->click();
    });
    timer->start();
}

int nouveauMot(int clicks)
{
    showAsFromMenu(Form111);
    auto* button = widget<tk::Button>(Form111, "Button2");
    button->click(); // the first read brings the file into the page cache
    const long before = peakResidentKiB();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < clicks; ++i)
        button->click();
    const double perClick = double(timer.nsecsElapsed()) / 1e6 / clicks;
    std::printf("%.3f %ld\n", perClick, peakResidentKiB() - before);
    return 0;
}

int ex4Open()
{
    CALLGRIND_TOGGLE_COLLECT;
    showAsFromMenu(Form1111);
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}

int ex1Round()
{
    showAsFromMenu(Form1);
    answerChampionDialogs();
    auto* letter = widget<tk::Memo>(Form1, "Memo1");
    auto* capital = widget<tk::Panel>(Form1, "Panel3");
    const QString letters = QStringLiteral("ABCDEFGH");
    CALLGRIND_TOGGLE_COLLECT;
    for (QChar c : letters) {
        letter->setText(QString(c));
        tk::runHandler([capital] {
            if (capital->onClick)
                capital->onClick();
        });
    }
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}

// Waits for the end of a window's next paint; false when none comes. `ended`
// runs at that end, before anything the paint itself left queued (the
// window's larger icon sizes, a second layout).
bool waitForPaint(QWidget* window, int timeoutMs, std::function<void()> ended = nullptr)
{
    struct Watch : QObject {
        QWidget* window = nullptr;
        std::function<void()> ended;
        bool painted = false;
        bool done = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (!painted && watched == window && event->type() == QEvent::Paint) {
                painted = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        done = true;
                        if (ended)
                            ended();
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
    } watch;
    watch.window = window;
    watch.ended = std::move(ended);
    qApp->installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    while (!watch.done && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    qApp->removeEventFilter(&watch);
    return watch.done;
}

void clickOn(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

int firstOpen(ScreenSet& screens, const QByteArray& name)
{
    const struct {
        const char* form;
        const char* entry;
    } entries[] = {
        {"Form1", "Panel1"}, {"Form2", "Panel2"}, {"Form111", "Panel5"}, {"Form1111", "Panel6"}};
    const char* entry = nullptr;
    for (const auto& e : entries)
        if (name == e.form)
            entry = e.entry;
    if (!entry)
        return 2;
    // As the pupil finds it: the menu painted, the other windows made after it.
    waitForPaint(Grandipeti, 5000);
    QElapsedTimer settle;
    settle.start();
    while (!screens.complete() && settle.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    screens.makeAll();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QWidget* window = nullptr;
    for (tk::Form* form : screens.windows())
        if (form->objectName() == QLatin1String(name))
            window = form;
    auto* panel = widget<tk::Panel>(Grandipeti, entry);
    QElapsedTimer timer;
    double ms = 0;
    CALLGRIND_TOGGLE_COLLECT;
    timer.start();
    clickOn(panel);
    const bool painted = waitForPaint(window, 5000, [&] {
        ms = double(timer.nsecsElapsed()) / 1e6;
        CALLGRIND_TOGGLE_COLLECT;
    });
    if (!painted)
        return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s nouveau-mot N | ex4-open | ex1-round | first-open FORM\n",
                     argv[0]);
        return 2;
    }
    const QByteArray mode = argv[1];
    int qtArgc = 1;
    preparePegra1Application();
    QApplication app(qtArgc, argv);
    std::unique_ptr<ScreenSet> screens = startPegra1();
    if (mode != "first-open")
        screens->makeAll();
    tk::setErrorReporter(
        [](const QString& message) { std::fprintf(stderr, "error: %s\n", qPrintable(message)); });
    int status = 2;
    if (mode == "nouveau-mot")
        status = nouveauMot(argc > 2 ? std::atoi(argv[2]) : 20);
    else if (mode == "ex4-open")
        status = ex4Open();
    else if (mode == "ex1-round")
        status = ex1Round();
    else if (mode == "first-open" && argc > 2)
        status = firstOpen(*screens, argv[2]);
    screens.reset();
    return status;
}
