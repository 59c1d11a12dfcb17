// SPDX-License-Identifier: GPL-3.0-or-later
// Where a form lies on the screen where the window manager may not do as
// asked (under X11: there may be none, and one may frame a window off the
// work area or put it back at the wrong size).
// - A form laid over the work area, or maximised, that nothing maximises
//   fills the work area by itself; one whose frame would hang off the work
//   area is fitted in.
// - Restored bounds are the outer size, frame included: the client area gets
//   what the window manager's frame leaves of them, also when the user
//   restores the form from maximised.
#pragma once

#include <QElapsedTimer>
#include <QRect>

class QEvent;
class QWidget;

namespace tk {

class WindowPlacement {
public:
    explicit WindowPlacement(QWidget* window) : m_window(window) {}

    void setRestoredBounds(const QRect& outer);
    void fillWorkArea();
    // The program has shown the window.
    void shown();
    // The window's state has changed (a QEvent::WindowStateChange).
    void stateChanged(QEvent* event);

private:
    // The client area within the restored outer bounds, by the frame known now.
    void applyRestoredBounds();
    // Fits a maximised or work-area form to the work area where nothing
    // else did.
    void settleOnScreen();

    QWidget* m_window;
    // By how many pixels a frame may differ from the work area.
    static constexpr int kSlack = 8;
    bool m_fillsWorkArea = false;
    QRect m_restoredOuter;
    // The last window state the program set itself, and when: the window
    // system reports it back a little later.
    static constexpr qint64 kOwnStateEchoMs = 1000;
    Qt::WindowStates m_ownState;
    QElapsedTimer m_ownStateAt;
};

} // namespace tk
