// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Fonts.h"

#include <QFont>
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
    // Registered whatever the machine has: a font asks for its substitutes
    // only when its own family is not installed, so the original face wins
    // where it exists, and nothing reads the font database before the first
    // window paints.
    for (const Substitute& s : table)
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

// "The height the layout gives" a face at N pixels is the line of the named
// face at N pixels: its ascent plus its descent, as the face's own tables
// give them, which is what the windows were laid out with. Qt lays a line of
// the face in use by that face's line, not by its ink: a caption centres the
// line on its room, a text box starts it at the top. So the stand-in fits
// when its letters, laid that way in the named face's line, stay in it: the
// tops of its capitals with accents and of its ascenders, and the bottoms of
// its descenders.
//
// Ecolier_court, the grandfather style's stand-in, has a line of 1.91 em:
// 0.92 above the baseline, which its accented capitals reach, and 0.99 below,
// of which its descenders use 0.46; Times New Roman's line is 1.11 em. A
// caption centres that mostly empty descent too, which lifts the capitals
// out of the top: the stand-in's whole line must fit, and at 29 pixels it is
// drawn at 16. A text box only needs the ascent and the descenders' ink to
// fit below the top (the empty end of the line may pass the box's bottom):
// at 48 pixels it is drawn at 38, at 29 at 23.
bool fits(const QFont& font, int room, LinePlacement placement)
{
    // Capitals with accents as Windows-1252 has them, ascenders, descenders.
    static const QString tops = QStringLiteral("ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒbdfhklt");
    static const QString bottoms = QStringLiteral("gjpqyÇç");
    const QFontMetrics metrics(font);
    const int top = std::min(-metrics.ascent(), metrics.tightBoundingRect(tops).top());
    const int bottom = metrics.tightBoundingRect(bottoms).bottom() + 1;
    if (placement == LinePlacement::top)
        return metrics.ascent() + bottom <= room;
    // Centred: the baseline lies where the centred line puts it, which may
    // fall between two pixels.
    const double baseline = (room - metrics.height()) / 2.0 + metrics.ascent();
    return baseline + top >= 0 && baseline + bottom <= room;
}

QFont fitToNamedLine(const QFont& asked, const Line& named, LinePlacement placement)
{
    const int pixels = asked.pixelSize();
    const int room = named.height(pixels);
    if (fits(asked, room, placement))
        return asked;
    // Letters grow with the size: search down, in halving steps, for the
    // largest size that fits.
    int low = 1;
    int high = pixels - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(atPixels(asked, middle), room, placement))
            low = middle;
        else
            high = middle - 1;
    }
    return atPixels(asked, low);
}

} // namespace

QFont drawnFont(const QFont& asked, LinePlacement placement)
{
    if (asked.pixelSize() <= 0)
        return asked;
    const std::optional<Line> named = namedLine(asked.family());
    if (!named)
        return asked;
    // Asked once per face, size, style and placement: finding the face in
    // use loads it.
    static QHash<QString, QFont> drawn;
    const QString key = asked.key() + QLatin1Char('/') + QString::number(int(placement));
    const auto found = drawn.constFind(key);
    if (found != drawn.constEnd())
        return *found;
    const bool present =
        QFontInfo(asked).family().compare(asked.family(), Qt::CaseInsensitive) == 0;
    const QFont result = present ? asked : fitToNamedLine(asked, *named, placement);
    drawn.insert(key, result);
    return result;
}

} // namespace tk
