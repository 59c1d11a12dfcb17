// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Handwriting.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace tk {

// Splits the outline into contours and copies those whose vertical extent meets the band from
// ink.top to ink.bottom, curves intact. An empty glyph gives an empty path.
QPainterPath letterParts(const QPainterPath& glyph, const LetterInk& ink)
{
    QPainterPath kept;
    kept.setFillRule(Qt::WindingFill);
    const int count = glyph.elementCount();
    int start = 0;
    while (start < count) {
        int end = start + 1;
        // A contour runs from one MoveTo up to the next, or to the end of the outline.
        while (end < count && glyph.elementAt(end).type != QPainterPath::MoveToElement)
            ++end;
        qreal top = std::numeric_limits<qreal>::max();
        qreal bottom = std::numeric_limits<qreal>::lowest();
        // Curve control points count too, so the extent may exceed the drawn curve, which can only
        // lead to keeping more.
        for (int i = start; i < end; ++i) {
            top = std::min(top, glyph.elementAt(i).y);
            bottom = std::max(bottom, glyph.elementAt(i).y);
        }
        // y grows downwards: with a band of -20 to 5, a contour from 10 to 30 is dropped, one from
        // -30 to -10 stays whole.
        if (bottom >= ink.top && top <= ink.bottom) {
            for (int i = start; i < end;) {
                const QPainterPath::Element e = glyph.elementAt(i);
                // A cubic takes three elements, its two control points and its end, so they are
                // consumed together.
                if (e.type == QPainterPath::CurveToElement && i + 2 < end) {
                    kept.cubicTo(e, glyph.elementAt(i + 1), glyph.elementAt(i + 2));
                    i += 3;
                    continue;
                }
                if (e.type == QPainterPath::MoveToElement)
                    kept.moveTo(e);
                else
                    kept.lineTo(e);
                ++i;
            }
        }
        start = end;
    }
    return kept;
}

QList<QTextLayout::FormatRange> capitalSpacingOf(const QString& text, const LetterInk& ink)
{
    QList<QTextLayout::FormatRange> spaced;
    if (ink.capitalSpacing <= 0)
        return spaced;
    QTextCharFormat format;
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(ink.capitalSpacing);
    // In "ABc" only the A gets a range, as the B is followed by a small letter.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (capitalBeforeCapital(text, i))
            spaced.append({int(i), 1, format});
    return spaced;
}

void drawHandwriting(QPainter& painter, const QPointF& baseline, const QString& text,
                     const QFont& font, const QColor& colour)
{
    const LetterInk ink = letterInkOf(font);
    QTextLayout layout(text, font);
    layout.setFormats(capitalSpacingOf(text, ink));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Only this one line is created, so text that wrapped would go undrawn.
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    // Glyph positions count from the line's top, the caller's point from its baseline.
    const QPointF at = baseline - QPointF(0, line.ascent());
    QPainterPath letters;
    letters.setFillRule(Qt::WindingFill);
    // Glyph indexes hold only within their own run's face, and font fallback can split the text
    // into several runs.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            letters.addPath(
                letterParts(face.pathForGlyph(glyphs[i]), ink).translated(at + positions[i]));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the outline, so it thickens each edge outwards by half of ink.pen.
    painter.setPen(QPen(colour, ink.pen, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    painter.setBrush(colour);
    painter.drawPath(letters);
    painter.restore();
}

} // namespace tk
