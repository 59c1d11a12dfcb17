// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: four exercise entries, the help button and the exit image,
// with a highlight that follows the pointer.
#pragma once

#include "toolkit/Form.h"

#include <functional>

namespace tk {
class Button;
class Image;
class Label;
class Panel;
} // namespace tk

class TGrandipeti : public tk::Form {
    Q_OBJECT
public:
    TGrandipeti();

    // Exercise number labels and the exit image's caption.
    tk::Label* Label1;
    tk::Label* Label2;
    tk::Label* Label7;
    tk::Label* Label3;
    tk::Label* Label8;
    // Exercise entries.
    tk::Panel* Panel1;
    tk::Panel* Panel2;
    // The banner and its lines.
    tk::Panel* Panel4;
    tk::Label* Label5;
    tk::Label* Label6;
    tk::Label* Label4;
    tk::Label* Label9;
    tk::Panel* Panel5;
    // The exit frame and the exit image.
    tk::Panel* Panel3;
    tk::Image* Image1;
    // "AIDE".
    tk::Button* Button1;
    tk::Panel* Panel6;

    void FormActivate();
    void Panel1MouseMove();
    void Panel2MouseMove();
    void Panel5MouseMove();
    void Panel6MouseMove();
    void FormMouseMove();
    void Image1MouseMove();
    void Panel3MouseMove();
    void Panel1Click();
    void Panel2Click();
    void Panel5Click();
    void Panel6Click();
    void Button1Click();
    void Image1Click();

    // Given by the screen set, which may make the other windows after the
    // menu's first paint: makes at once those not made yet. Run before an
    // entry reaches a window.
    std::function<void()> makeOtherWindows;

private:
    void needOtherWindows();
    bool m_greeted = false;   // the greeting has been said
    bool m_helpShown = false; // the help was shown since the last activation
};

extern TGrandipeti* Grandipeti;
