// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenSet.h"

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
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>

template <class T, class... Args> void ScreenSet::make(T*& global, Args&&... args)
{
    auto window = std::make_unique<T>(std::forward<Args>(args)...);
    global = window.get();
    m_windows.push_back({std::move(window), [&global] { global = nullptr; }});
}

ScreenSet::ScreenSet()
{
    // One icon for the program and every window, the champion dialogs made
    // for each showing among them.
    QApplication::setWindowIcon(tk::applicationIcon());
    make(Grandipeti);
    tk::Form::setMainForm(Grandipeti);
    make(OKBottomDlg1);
    make(OKBottomDlg, [] { Form1->championReset(); });
    make(Form2);
    make(Form1);
    make(Form111);
    make(OKBottomDlg2, [] { Form2->championReset(); });
    make(OKBottomDlg3, [] { Form111->championReset(); });
    make(Form1111);
    make(OKBottomDlg4, [] { Form1111->championReset(); });
    wire();
    tk::resetActivationTracker();
}

void ScreenSet::wire()
{
    // "Sommaire" of either letter exercise closes both.
    Form1->setSommaireCloses({Form1, Form2});
    Form2->setSommaireCloses({Form1, Form2});
}

ScreenSet::~ScreenSet()
{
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
