// SPDX-License-Identifier: GPL-3.0-or-later
// Work the pupil does, measured inside one process under the offscreen
// platform (run from the directory that holds the files):
//   nouveau-mot N   N clicks on "Nouveau mot": prints milliseconds per click
//                   and the growth of peak resident memory in KiB
//   ex4-open        opening exercise 4 (loads adresse.adr)
//   ex1-round       eight right answers in exercise 1 up to the champion dialog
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
#include <QTimer>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s nouveau-mot N | ex4-open | ex1-round\n", argv[0]);
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    std::unique_ptr<ScreenSet> screens = startPegra1();
    tk::setErrorReporter(
        [](const QString& message) { std::fprintf(stderr, "error: %s\n", qPrintable(message)); });
    const QByteArray mode = argv[1];
    int status = 2;
    if (mode == "nouveau-mot")
        status = nouveauMot(argc > 2 ? std::atoi(argv[2]) : 20);
    else if (mode == "ex4-open")
        status = ex4Open();
    else if (mode == "ex1-round")
        status = ex1Round();
    screens.reset();
    return status;
}
