// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>

#include <optional>

namespace tk {

void installFontSubstitutes()
{
    struct Substitute {
        QString face;
        QStringList standIns;
    };
    const Substitute table[] = {
        {face::comic, {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")}},
        {face::times, {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {face::sans, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {face::cotillion, {QStringLiteral("Ecolier_court"), QStringLiteral("Comic Neue")}},
    };
    // The list of installed families, read once: asking for each face by
    // name would make fontconfig resolve its aliases, a cost at every start.
    const QStringList installed = QFontDatabase::families();
    for (const Substitute& s : table)
        if (!installed.contains(s.face, Qt::CaseInsensitive))
            QFont::insertSubstitutions(s.face, s.standIns);
}

namespace {

// A line of a face, as its own tables give it to the window system that
// places text (ascent and descent, in ems).
struct Line {
    double ascent;
    double descent;
    // The height in pixels of a line at `pixels` pixels: Qt rounds the ascent
    // and the descent each to whole pixels.
    int height(int pixels) const { return qRound(ascent * pixels) + qRound(descent * pixels); }
};

// The line each named face gives, which the windows' layout was made for.
// Cotillion is a face the program names but does not carry, and its tables
// are not known here; the grandfather style puts it in the boxes and the
// button strip of the book style, so the room it is given is the line of
// the book face, Times New Roman.
std::optional<Line> namedLine(const QString& family)
{
    const Line times{1825.0 / 2048, 443.0 / 2048};
    if (family.compare(face::times, Qt::CaseInsensitive) == 0 ||
        family.compare(face::cotillion, Qt::CaseInsensitive) == 0)
        return times;
    if (family.compare(face::comic, Qt::CaseInsensitive) == 0)
        return Line{2257.0 / 2048, 597.0 / 2048};
    if (family.compare(face::sans, Qt::CaseInsensitive) == 0)
        return Line{11.0 / 11, 2.0 / 11}; // a bitmap face: a 13-pixel line for 11-pixel letters
    return std::nullopt;
}

QFont atPixels(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

// The rule, for a font whose named face is missing. Qt places a line of
// text by the face's line (its ascent and descent), not by its ink: a
// caption is centred by its line, a text box starts its first line at the
// top. So the stand-in keeps to the room of the named face wherever a
// widget puts that room only if its line is no taller than the named
// face's line, and its ink within its own line (the tests check the ink).
// Ecolier_court, the grandfather style's stand-in, has a line of 1.91 em
// (0.92 above the baseline, where its accented capitals reach, and 0.99
// below, mostly empty) against 1.11 em for Times New Roman: at the sizes
// the windows ask, 29 and 48 pixels, it is drawn at 16 and 27 pixels.
QFont fitToNamedLine(const QFont& asked, const Line& named)
{
    const int pixels = asked.pixelSize();
    const int room = named.height(pixels);
    const int tall = QFontMetrics(asked).height();
    if (tall <= room)
        return asked;
    // The line grows with the size: start from the proportional size and
    // correct it for rounding by a step or two.
    int size = std::max(1, pixels * room / tall);
    while (size > 1 && QFontMetrics(atPixels(asked, size)).height() > room)
        --size;
    while (size + 1 < pixels && QFontMetrics(atPixels(asked, size + 1)).height() <= room)
        ++size;
    return atPixels(asked, size);
}

} // namespace

QFont drawnFont(const QFont& asked)
{
    if (asked.pixelSize() <= 0)
        return asked;
    const std::optional<Line> named = namedLine(asked.family());
    if (!named)
        return asked;
    // Asked once per face, size and style: finding the face in use loads it.
    static QHash<QString, QFont> drawn;
    const QString key = asked.key();
    const auto found = drawn.constFind(key);
    if (found != drawn.constEnd())
        return *found;
    const bool present =
        QFontInfo(asked).family().compare(asked.family(), Qt::CaseInsensitive) == 0;
    const QFont result = present ? asked : fitToNamedLine(asked, *named);
    drawn.insert(key, result);
    return result;
}

} // namespace tk
