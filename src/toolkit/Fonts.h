// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the windows name, and what stands in for each where it is missing.
#pragma once

#include <QFont>
#include <QString>

namespace tk {

namespace face {
inline const QString comic = QStringLiteral("Comic Sans MS");
inline const QString times = QStringLiteral("Times New Roman");
inline const QString sans = QStringLiteral("MS Sans Serif");
inline const QString cotillion = QStringLiteral("Cotillion");
} // namespace face

// Registers, once at start-up, what stands in for each named face where the
// machine lacks it: Comic Neue, Liberation Serif, Liberation Sans and the
// school cursive Ecolier_court, each taking the face's name as another name
// of its own. A machine that has the original faces keeps them. The program
// adds no fonts of its own, so the font database built here lasts its life.
void installFontSubstitutes();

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

} // namespace tk
