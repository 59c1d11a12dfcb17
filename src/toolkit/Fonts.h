// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the windows name, and what stands in for each where it is missing.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace tk {

namespace face {
inline const QString comic = QStringLiteral("Comic Sans MS");
inline const QString times = QStringLiteral("Times New Roman");
inline const QString sans = QStringLiteral("MS Sans Serif");
inline const QString cotillion = QStringLiteral("Cotillion");
} // namespace face

// Registers, once at start-up and before the fonts' first use, what stands
// in for each named face where the machine lacks it: Comic Neue, Liberation
// Serif, Liberation Sans and the school cursive Ecolier_court, each taking
// the face's name as another name of its own (in fontconfig, whose names
// Qt's font database reads as it is built). A machine that has the original
// faces keeps them. The program adds no fonts of its own, so the font
// database built after this lasts its life.
void installFontSubstitutes();
// Reads the machine's font configuration and registers the stand-ins on a
// thread of its own: some sixty files of rules on Debian, the largest single
// piece of the start. Nothing in it needs the display, so it runs while Qt
// connects to the display and loads its plugins, and installFontSubstitutes()
// waits for it. Called once, before the QApplication is made; where no
// thread can start, installFontSubstitutes() does the same itself.
void startReadingFontConfiguration();

// Where a widget puts a line of text in the room its layout gives the
// line: a caption is centred on it, a text box starts at its top.
enum class LinePlacement { centred, top };

// The font a text asked for in `asked` is drawn in. Where the named face is
// present, or is not one of the faces above, that is `asked` itself. Where a
// stand-in takes its place and its letters, laid where the widget lays a
// line, would reach past the line of the named face at the asked size, the
// stand-in is drawn at the largest pixel size at which they do not. A widget
// keeps `asked` as its font (the face and height its window gives it); the
// toolkit's widgets draw their text in drawnFont(font(), their placement).
QFont drawnFont(const QFont& asked, LinePlacement placement = LinePlacement::centred);

// Whether a font's letters are the school cursive standing in for
// Cotillion. Its strokes are hairlines at the sizes the windows ask for
// (0.03 em, a faint pixel), so the text boxes draw its letters as outlines
// gone over with a pen (see letterInkOf()).
bool isStandInHandwriting(const QFont& font);

// Where the letters of a font drawn in a text box may reach, and how they
// are drawn, in pixels from the baseline.
struct LetterInk {
    // The top of the tallest letter (capitals with accents, ascenders),
    // negative, and the bottom of the deepest (descenders). A part of a
    // glyph wholly outside these is no part of a letter: the school
    // cursive's capital "W" carries a stray stroke a full line below its
    // baseline, which is never drawn.
    double top = 0;
    double bottom = 0;
    // The width of the pen each letter's outline is gone over with, which
    // thickens every stroke by as much; 0 where the face is drawn as it is.
    // For the school cursive, in proportion to its small letters' height:
    // its strokes then take as much of a small letter as the book face's do
    // of its own, and the holes of "a", "e" and "o" stay open.
    double pen = 0;
    // Where the caret reaches, above the baseline (negative) and below it:
    // the top and the bottom of the letters where the face is drawn as it
    // is; the book face's caret in proportion to the small letters where it
    // is drawn as outlines, the school cursive's loops and tails being three
    // and two times the height of its small letters.
    double caretTop = 0;
    double caretBottom = 0;
    // The room put after a capital that another capital follows, so that
    // the pen does not join them: the school cursive's capitals touch their
    // neighbours' even as the face draws them. 0 for a face drawn as it is.
    double capitalSpacing = 0;
};
// For a font as drawnFont() gives it.
LetterInk letterInkOf(const QFont& drawn);

// Whether the letter at `i` of `text` is a capital that a capital follows:
// where a font drawn as outlines puts LetterInk::capitalSpacing.
bool capitalBeforeCapital(const QString& text, qsizetype i);

// How far below where a text box's line puts it the baseline of a line in
// `drawn` (drawnFont() of `asked` for a box) is drawn, in a box whose room
// for text is `room` pixels tall, the line starting `lineTop` pixels from
// its top. The school cursive's tails go twice as deep as its small letters
// are high: laid as the book face's line is, its capitals and small letters
// sit high, over an empty strip. Its capitals are placed in the box as the
// book face's capitals are, the room above them to the room below the
// baseline as for the book face, as far as its deepest tail, gone over
// with the pen, stays a pixel inside the box. 0 for a face drawn as it is.
double baselineDrop(const QFont& asked, const QFont& drawn, double room, double lineTop);

// The font a caption in the school cursive is drawn in, as large as lets its
// own ink, gone over with the pen, fit `room`, at most the size asked;
// `asked` itself for other faces.
// A caption centres that font by its ink (centredInkOrigin()), not by its
// line, whose mostly empty descent would lift the letters to the top.
QFont inkFittedFont(const QFont& asked, const QString& caption, const QSizeF& room);
// Where to start a caption drawn in `font` so that its ink is centred in `room`.
QPointF centredInkOrigin(const QFont& font, const QString& caption, const QRectF& room);

} // namespace tk
