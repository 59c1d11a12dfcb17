// SPDX-License-Identifier: GPL-3.0-or-later
// The mark of the keyboard focus: a yellow ring edged in black, drawn by the
// control that has the focus inside its own bounds, in every window alike.
//
// It shows once the keyboard moves the focus (Tab, Shift+Tab: switch
// interfaces send the same keys), from then on wherever the focus goes,
// windows opened from the keyboard included; a press of the pointer puts it
// away again, so that a child who plays with the mouse sees the windows as
// they always were.
#pragma once

class QPainter;
class QRect;
class QWidget;

namespace tk {

// Starts following the keyboard, once (later calls do nothing). Every form
// does it as it is made.
void followKeyboardFocus();

// Draws the ring inside the widget's rectangle when the widget has the focus
// and the focus is shown; nothing otherwise. Called last in a paint.
void paintFocusMark(QPainter& painter, const QWidget* widget);
// The same for a focused widget that paints in another (a text box paints
// in its viewport): the ring inside area, in the painter's coordinates.
void paintFocusMark(QPainter& painter, const QWidget* owner, const QRect& area);

} // namespace tk
