// SPDX-License-Identifier: GPL-3.0-or-later
// What a panel and a picture share: they take clicks and pointer moves. A
// click is a left-button press and its release inside the widget, so that a
// child who presses and slides off before letting go has not clicked; it
// runs onClick while the widget is enabled. Assistive technology's "Press"
// comes to click() too.
//
// One with a click handler is a control of the keyboard as well: Tab and
// Shift+Tab reach it (a click never gives it the focus, which stays where
// the child types), and Space or Enter presses it as a click does. Switch
// interfaces send the same keys.
//
// A finger's tap is a click: Qt makes a press and a release of it for the
// widget. What the pointer's coming does (onMouseMove) runs once for each
// tap, whether or not Qt sends a move ahead of the press (PointerArrival).
#pragma once

#include <QWidget>
#include <functional>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace tk {

// Whether a key press is Enter or the keypad's Enter, alone and not repeated.
bool isEnterKey(const QKeyEvent* event);
// Whether a key press is one that presses a control: Space or Enter, alone
// and not repeated.
bool isPressKey(const QKeyEvent* event);
// Whether the focus came by the keyboard's Tab or Shift+Tab, as a child
// going through the controls, rather than set by the program or a click.
bool cameByTab(const QFocusEvent* event);

// Whether a mouse event is one Qt made of a touch on a touchscreen or an
// interactive whiteboard.
bool cameFromTouch(const QMouseEvent* event);

// Whether the pointer has come to a widget since its last press, for the
// widgets whose handlers follow the pointer's moves. A finger lands without
// coming: Qt sends a move ahead of a touch's press only where the finger
// lands away from where its pointer last was, and none where it lands on
// that spot again (a second tap, a window opened under the finger). The
// widget tells it each move and each press; a touch's press that no move
// brought is the pointer's coming as well, and the widget then runs what a
// move over it runs, once, before the press.
class PointerArrival {
public:
    // A move over the widget, or the pointer gone off it (QEvent::Leave).
    void moved(const QMouseEvent* event);
    void left() { m_came = false; }
    // A press or a double click: true when it is a touch's that no move
    // brought.
    bool comesWith(const QMouseEvent* press);

private:
    bool m_came = false;
};

class ClickArea : public QWidget {
    Q_OBJECT
public:
    // A click, as the pointer gives one.
    void click();

    std::function<void()> onClick;
    std::function<void()> onMouseMove;
    // Tab or Shift+Tab brings the focus to it, as the pointer would come.
    std::function<void()> onTabbedTo;

protected:
    // movesWhileDisabled: whether pointer moves run onMouseMove while the
    // widget is disabled (a panel's do, a picture's do not).
    ClickArea(QWidget* parent, bool movesWhileDisabled);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void runMouseMove();

    bool m_movesWhileDisabled;
    bool m_pressed = false;
    PointerArrival m_arrival;
};

} // namespace tk
