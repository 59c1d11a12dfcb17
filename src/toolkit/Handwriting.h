// SPDX-License-Identifier: GPL-3.0-or-later
// Letters of the school cursive drawn as their outlines gone over with a pen
// (tk::letterInkOf()): its own strokes are hairlines at the sizes the
// windows ask for.
#pragma once

#include "toolkit/Fonts.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTextLayout>

class QPainter;

namespace tk {

// A glyph's outline without the parts that lie wholly above or below the
// letters' band: parts of no letter (the school cursive's capital "W"
// carries a stroke a full line below its baseline). A letter's own parts,
// even those that reach out of the band, stay whole.
QPainterPath letterParts(const QPainterPath& glyph, const LetterInk& ink);

// The formats that put LetterInk::capitalSpacing after each capital of
// `text` that another capital follows; none for a face drawn as it is. The
// school cursive's small letters join their neighbours and keep their own
// spacing.
QList<QTextLayout::FormatRange> capitalSpacingOf(const QString& text, const LetterInk& ink);

// Draws a line of text in `font` (a stand-in handwriting, see
// isStandInHandwriting()) from `baseline`, as outlines gone over with the
// pen, in one colour.
void drawHandwriting(QPainter& painter, const QPointF& baseline, const QString& text,
                     const QFont& font, const QColor& colour);

} // namespace tk
