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
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

namespace {
template <class T, class... Args> void create(T*& global, Args&&... args)
{
    global = new T(std::forward<Args>(args)...);
}
template <class T> void destroy(T*& global)
{
    delete global;
    global = nullptr;
}
} // namespace

void createScreenSet()
{
    create(Grandipeti);
    tk::Form::setMainForm(Grandipeti);
    create(OKBottomDlg1);
    create(OKBottomDlg, [] { Form1->championReset(); });
    create(Form2);
    create(Form1);
    create(Form111);
    create(OKBottomDlg2, [] { Form2->championReset(); });
    create(OKBottomDlg3, [] { Form111->championReset(); });
    create(Form1111);
    create(OKBottomDlg4, [] { Form1111->championReset(); });
    // "Sommaire" of either letter exercise closes both.
    Form1->setSommaireCloses({Form1, Form2});
    Form2->setSommaireCloses({Form1, Form2});
    tk::resetActivationTracker();
}

void destroyScreenSet()
{
    destroy(OKBottomDlg4);
    destroy(Form1111);
    destroy(OKBottomDlg3);
    destroy(OKBottomDlg2);
    destroy(Form111);
    destroy(Form1);
    destroy(Form2);
    destroy(OKBottomDlg);
    destroy(OKBottomDlg1);
    tk::Form::setMainForm(nullptr);
    destroy(Grandipeti);
    tk::resetActivationTracker();
}
