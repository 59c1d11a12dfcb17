// SPDX-License-Identifier: GPL-3.0-or-later
// The work area of the screen the program is about to open on, asked of the
// display server itself before Qt connects to it: Qt takes the factor its
// windows are drawn at from the environment only, before it knows its
// screens (toolkit/Zoom.h).
//
// The answer is in the device-independent pixels Qt will lay the windows out
// in: the desktop's own scaling is taken off (on X11 the Xft.dpi resource,
// Qt's logical resolution; on Wayland the output's scale).
#pragma once

#include <QSize>
#include <optional>

namespace tk {

// The display servers Qt may open the windows on, as its platform is chosen
// from the environment (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY,
// XDG_SESSION_TYPE). Where both may serve (an X server inside a Wayland
// session), both are asked and the smaller area is the answer, so that the
// windows never come out larger than the screen Qt ends up on.
struct DisplayChoice {
    bool x11 = false;
    bool wayland = false;
};
DisplayChoice displaysQtMayOpen();

// The primary screen's work area, or none where no display server of those
// answers (or the platform is none of them: offscreen, for instance).
std::optional<QSize> workAreaOfTheDisplay();

// Closes the connection to the X server the work area was asked on. An X
// server whose last client leaves starts anew, which takes it some 50 ms
// (Xvfb, or a kiosk's server with no window manager), and Qt's connection
// would wait for it: the connection is kept open until the application
// object has its own, and closed then.
void releaseDisplayQuery();

// The device-independent size of a work area of so many device pixels on an
// X server whose Xft.dpi resource is dpi (0 where it has none), as Qt's
// high-DPI scaling sees it.
QSize x11LogicalSize(const QSize& devicePixels, int dpi);

// The Xft.dpi value in a resource database string (RESOURCE_MANAGER), 0
// where it has none.
int xftDpiOf(const QByteArray& resources);

} // namespace tk
