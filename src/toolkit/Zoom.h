// SPDX-License-Identifier: GPL-3.0-or-later
// How large the windows are drawn on the screen the program opens on.
//
// The windows are laid out for an 800 x 600 screen. On a larger one the whole
// program is drawn uniformly larger by one factor, through Qt's own high-DPI
// scaling: every widget keeps its place and size in the layout's own
// coordinates (what the code and the tests read), text is drawn at the larger
// size and the pointer is mapped back. The factor comes on top of the
// desktop's own scaling (the device pixel ratio the window system gives).
//
// Chosen once, before the application object exists, and handed to Qt as
// QT_SCALE_FACTOR, which Qt reads only as it starts; from (first that
// applies):
// - GRANDIPETI_ZOOM in the environment: a number from 0.5 to 4 ("1" is the
//   layout's exact size; a comma may stand for the point);
// - QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS or QT_ENABLE_HIGHDPI_SCALING=0
//   set by the user: Qt's scaling as the user chose it, no factor of ours;
// - otherwise the largest factor, in steps of 1/16, that lets an exercise
//   window (800 x 600 inside its frame) and the menu's content fit the
//   work area of the screen the program opens on, asked of the display
//   server (toolkit/DisplayArea.h); never below 1, so that a small screen
//   keeps the layout's own size (and the menu its scroll bars).
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace tk {

// The screen the windows are laid out for: the exercise windows' size.
constexpr QSize kLayoutSize(800, 600);

// The automatic factor for a work area of that size (in the desktop's own
// logical pixels), allowing for a window frame around the client area.
double fittingZoom(const QSize& workArea);

// The factor a GRANDIPETI_ZOOM value asks for; none where it is not a number
// in the range.
std::optional<double> parseZoom(const QString& value);

// Chooses the factor from the environment and the work area (asked only
// where the environment leaves the choice to the screen), and makes Qt draw
// every window at it. Call before the QApplication is made.
void applyScreenZoom(const std::function<std::optional<QSize>()>& workArea);
// The same for the screen the program is about to open on.
void applyScreenZoom();

// The factor applied (1 where none: the layout's own size).
double screenZoom();

// True where the windows are drawn at another size than their layout's: at
// a factor of ours, or at Qt's own scaling as the user set it (whose factor
// the program does not choose, and whose windows fill the screen all the
// same). A window then shows its content in the middle of its client area,
// the margins around it in the window's own colour (the exercises' scene
// going on).
bool isZoomed();

} // namespace tk
