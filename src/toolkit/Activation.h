// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the program's forms is the active one, and the activation handlers
// that follow from a change of it. Two paths lead to a change: the program
// making a form active itself (a show, the focus handed back as another form
// hides), and the window system reporting an activation (a click on another
// window, the window manager's switching). The program's own path runs the
// handler inside the call, since the window system may report late or never
// (Wayland, no window manager, focus-stealing prevention), or late, or
// after passing through other windows; one remembered last active form keeps
// the two paths from running a handler twice for one switch, and no clock is
// involved: a report counts only as a switch the user made (the rule is in
// Activation.cpp). Modal forms and message boxes never count.
#pragma once

#include <QPointer>

namespace tk {

class Form;

// Installs the application-wide watcher that runs the forms' activation
// handlers. Called once at start-up (and by the test fixture).
void installActivationTracker();
// Forgets which form was active last (a fresh screen set).
void resetActivationTracker();
// The program's active form as the program knows it (null before any).
Form* activeForm();
// The program makes form the active one: its activation handler runs now
// unless it already was.
void programActivates(Form* form);

// While a modal box is open: when it closes, the form that was the program's
// active form before it gets the window system's focus back (raised and
// activated, input focus included), without a new activation. Some window
// systems give the focus to nothing when a modal window goes away.
class ModalFocusReturn {
public:
    ModalFocusReturn();
    ~ModalFocusReturn();
    ModalFocusReturn(const ModalFocusReturn&) = delete;
    ModalFocusReturn& operator=(const ModalFocusReturn&) = delete;

private:
    QPointer<Form> m_previous;
};

} // namespace tk
