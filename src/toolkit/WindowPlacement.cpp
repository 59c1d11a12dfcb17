// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace tk {

namespace {
// What the window manager's frame adds around the client area on each side.
QMargins decorationOf(const QRect& frame, const QRect& client)
{
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}
} // namespace

void WindowPlacement::setRestoredBounds(const QRect& outer)
{
    m_restoredOuter = outer;
    m_window->setGeometry(outer);
}

void WindowPlacement::applyRestoredBounds()
{
    if (!m_restoredOuter.isValid() || m_window->windowState() != Qt::WindowNoState ||
        !m_window->isVisible())
        return;
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    const QMargins decoration = decorationOf(frame, client);
    const QRect wanted = m_restoredOuter.marginsRemoved(decoration);
    if (client != wanted)
        m_window->setGeometry(wanted);
}

void WindowPlacement::stateChanged(QEvent* event)
{
    if (!m_restoredOuter.isValid())
        return;
    // Only the user's own restore (through the window manager) is meant: a
    // state the program sets itself comes with the geometry it wants, and
    // the window system's report of that same state, coming after it, is
    // no restore of the user's.
    if (!event->spontaneous()) {
        m_ownState = m_window->windowState();
        m_ownStateAt.start();
        return;
    }
    if (m_window->windowState() == m_ownState && m_ownStateAt.isValid() &&
        m_ownStateAt.elapsed() < kOwnStateEchoMs)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Restored from maximised: the window manager puts the window back where
    // it first placed it, with the client area at the outer size. Once it
    // has done so, the frame comes off the outer bounds.
    if ((change->oldState() & Qt::WindowMaximized) && m_window->windowState() == Qt::WindowNoState)
        for (int delay : {100, 400})
            QTimer::singleShot(delay, m_window, [this] { applyRestoredBounds(); });
}

void WindowPlacement::shown()
{
    // Only under X11 may nothing maximise a window, or a window manager place
    // a window partly off the work area; elsewhere the compositor has the
    // say. The window manager takes its time to frame a new window: look
    // again a few times.
    if (((m_window->windowState() & Qt::WindowMaximized) || m_fillsWorkArea) &&
        QGuiApplication::platformName() == QLatin1String("xcb"))
        for (int delay : {150, 400, 1000, 2500})
            QTimer::singleShot(delay, m_window, [this] { settleOnScreen(); });
}

void WindowPlacement::fillWorkArea()
{
    m_fillsWorkArea = true;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // A little inside the work area until the window manager has framed
        // it (settleOnScreen): some window managers take a window as large as
        // the screen for a maximised one, and then refuse to move it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_window->setGeometry(
                screen->availableGeometry().adjusted(kSlack, kSlack, -kSlack, -kSlack));
    } else {
        // Elsewhere the compositor alone knows the work area.
        m_window->setWindowState(Qt::WindowMaximized);
    }
}

void WindowPlacement::settleOnScreen()
{
    if (!m_window->isVisible() || m_window->isMinimized() || m_window->isFullScreen())
        return;
    const QScreen* screen = m_window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    // A window manager that maximised the form made its frame the work area
    // (give or take a border); with none, it stays at its restored size. A
    // form laid over the work area gets its frame around it only once the
    // window manager has framed it.
    const bool small =
        frame.width() < area.width() - kSlack || frame.height() < area.height() - kSlack;
    const bool offArea = !area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(frame);
    if (!small && !offArea)
        return;
    const QMargins decoration = decorationOf(frame, client);
    m_window->setGeometry(area.marginsRemoved(decoration));
}

} // namespace tk
