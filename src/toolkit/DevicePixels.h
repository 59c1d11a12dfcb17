// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of whole device pixels, for the frames of the boxes, panels and
// bevels on a window drawn larger by any factor.
//
// Drawn larger by a fraction (1.125, 1.6875), a layout pixel covers a
// fraction of device pixels. Qt gives each widget, and each child inside it,
// the device pixels between its edges rounded to the nearest device pixel;
// a line the style strokes one device pixel wide at the exact fractional
// place lands on the row outside that rounded area (and is cut off), under
// a child (and is painted over) or leaves rows of what lies behind between
// itself and a child (on a factor past 2). A frame line filled over the
// device pixels of its layout pixel, its edges rounded as Qt rounds the
// widgets', meets the child it frames with no gap and no overlap at every
// factor, and is what the style's line is at the layout's own size.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;

namespace tk {

// The device pixels a rectangle of the painter's coordinates covers, each
// edge rounded to the nearest device pixel, in device coordinates.
QRect devicePixelsOf(const QPainter& painter, const QRect& rect);

// Fills the device pixels of a rectangle of the painter's coordinates.
void fillDevicePixels(QPainter& painter, const QRect& rect, const QColor& colour);

// Fills the device pixels inside `outer` and outside `inner`, both in the
// painter's coordinates: a frame around a child that lies at `inner`.
void fillDevicePixelsBetween(QPainter& painter, const QRect& outer, const QRect& inner,
                             const QColor& colour);

// Stretches the painter's coordinates by less than a device pixel across a
// widget of the given size, so that its edges fall on the device pixels Qt
// gives it: what the style draws along the edges of a button, at the edges'
// fractional places, would otherwise smear into a faint line (or none) over
// two device pixels.
void alignToDevicePixels(QPainter& painter, const QSize& size);

} // namespace tk
