// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenSet.h"

#include "app/Pegra1.h"

#include "frame/Bravo1.h"
#include "frame/Bravo2.h"
#include "frame/Bravo3.h"
#include "frame/Bravo4.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "toolkit/Form.h"
#include "toolkit/StoredPictures.h"
#include "toolkit/Widgets.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>
#include <QEvent>

namespace {
constexpr int kWindowCount = 10;

// Runs a function at the first paint of one window, on the next turn of the
// event loop (so after the whole window has painted).
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> then)
        : m_window(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            QMetaObject::invokeMethod(this, m_then, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_then;
};
} // namespace

template <class T, class... Args> void ScreenSet::make(T*& global, Args&&... args)
{
    auto window = std::make_unique<T>(std::forward<Args>(args)...);
    global = window.get();
    // A window shows first with the icon it was made with, the program's
    // small sizes, which the window system takes at once; all of them follow
    // its first paint.
    QWidget* shown = window.get();
    auto* upgrade =
        new AfterFirstPaint(shown, [shown] { shown->setWindowIcon(tk::applicationIcon()); });
    upgrade->setParent(shown);
    m_windows.push_back({std::move(window), [&global] { global = nullptr; }});
}

ScreenSet::ScreenSet(Making making)
{
    // One icon for the program and every window, the champion dialogs made
    // for each showing among them. Made menu first, the menu shows before
    // any icon is read, and takes them after its first paint.
    if (making == Making::AllAtOnce) {
        QApplication::setWindowIcon(tk::applicationIconSmall());
        makeAll();
    } else {
        makeNext();
        m_later = std::make_unique<AfterFirstPaint>(Grandipeti, [this] {
            QApplication::setWindowIcon(tk::applicationIconSmall());
            makeNextLater();
        });
    }
    tk::resetActivationTracker();
}

// The order is fixed: the main menu first, since it becomes the main form,
// the others in the order the program has always made them.
//
// The four champion dialogs made here are never shown. Each champion gets a
// dialog made for that one showing and destroyed however its loop ends
// (tk::showModalOnce), so that nothing a pupil did in one dialog is left in
// the next, and a dialog's pictures go with it. These four are the program's
// instances OKBottomDlg to OKBottomDlg4, hidden for the whole run, kept so
// that the ten windows stand under their instance names as before, for the
// tools that look for them by name (accessibility, the tests).
void ScreenSet::makeWindow(int place)
{
    switch (place) {
    case 0:
        make(Grandipeti);
        tk::Form::setMainForm(Grandipeti);
        Grandipeti->makeOtherWindows = [this] { makeAll(); };
        break;
    case 1:
        make(OKBottomDlg1);
        break;
    case 2:
        make(OKBottomDlg, [] { Form1->championReset(); });
        break;
    case 3:
        make(Form2);
        break;
    case 4:
        make(Form1);
        break;
    case 5:
        make(Form111);
        break;
    case 6:
        make(OKBottomDlg2, [] { Form2->championReset(); });
        break;
    case 7:
        make(OKBottomDlg3, [] { Form111->championReset(); });
        break;
    case 8:
        make(Form1111);
        break;
    case 9:
        make(OKBottomDlg4, [] { Form1111->championReset(); });
        break;
    }
}

void ScreenSet::makeNext()
{
    if (complete())
        return;
    makeWindow(int(m_windows.size()));
    startupStepDone(m_windows.back().window->objectName());
    if (complete())
        wire();
}

void ScreenSet::makeNextLater()
{
    makeNext();
    // While the pupil looks at the menu: the window's faces, so that its
    // first opening does not wait for them.
    tk::loadFontsOf(m_windows.back().window.get());
    if (!complete())
        QMetaObject::invokeMethod(
            m_later.get(), [this] { makeNextLater(); }, Qt::QueuedConnection);
}

void ScreenSet::makeAll()
{
    while (!complete())
        makeNext();
}

bool ScreenSet::complete() const
{
    return m_windows.size() == kWindowCount;
}

void ScreenSet::wire()
{
    // "Sommaire" of either letter exercise closes both.
    Form1->setSommaireCloses({Form1, Form2});
    Form2->setSommaireCloses({Form1, Form2});
}

ScreenSet::~ScreenSet()
{
    m_later.reset();
    while (!m_windows.empty()) {
        Held& last = m_windows.back();
        if (last.window.get() == tk::Form::mainForm())
            tk::Form::setMainForm(nullptr);
        last.window.reset();
        last.forget();
        m_windows.pop_back();
    }
    tk::resetActivationTracker();
}

QList<tk::Form*> ScreenSet::windows() const
{
    QList<tk::Form*> windows;
    for (const Held& held : m_windows)
        windows << held.window.get();
    return windows;
}
