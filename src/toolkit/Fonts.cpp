// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace tk {

namespace {
// The families installed, by their case-folded names without a foundry.
// Reading them builds Qt's font database, which laying out the first
// window's text would build a moment later anyway.
const QHash<QString, QString>& installedFamilies()
{
    static const QHash<QString, QString> installed = [] {
        QHash<QString, QString> families;
        for (const QString& listed : QFontDatabase::families()) {
            const qsizetype foundry = listed.indexOf(QLatin1String(" ["));
            const QString family = foundry < 0 ? listed : listed.left(foundry);
            families.insert(family.toCaseFolded(), family);
        }
        return families;
    }();
    return installed;
}

// What stands in for each named face where the machine lacks it, first
// installed first.
struct Substitute {
    const QString& face;
    std::array<const char*, 2> standIns;
};
const Substitute kSubstitutes[] = {
    {face::comic, {"Comic Neue", "Liberation Sans"}},
    {face::times, {"Liberation Serif", "DejaVu Serif"}},
    {face::sans, {"Liberation Sans", "DejaVu Sans"}},
    {face::cotillion, {"Ecolier_court", "Comic Neue"}},
};

// The fonts fontconfig has of a family (its names compared as fontconfig
// compares them, whatever the case), with what Qt's font database reads.
FcFontSet* fontsOf(const char* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* wanted = FcObjectSetCreate();
    for (const char* object :
         {FC_FAMILY,     FC_FAMILYLANG, FC_STYLE,    FC_STYLELANG, FC_FULLNAME,   FC_FULLNAMELANG,
          FC_WEIGHT,     FC_SLANT,      FC_WIDTH,    FC_SPACING,   FC_FILE,       FC_INDEX,
          FC_LANG,       FC_CHARSET,    FC_FOUNDRY,  FC_SCALABLE,  FC_PIXEL_SIZE, FC_CAPABILITY,
          FC_FONTFORMAT, FC_COLOR,      FC_VARIABLE, FC_SYMBOL,    FC_OUTLINE})
        FcObjectSetAdd(wanted, object);
    FcFontSet* fonts = FcFontList(nullptr, pattern, wanted);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return fonts;
}

// Gives each font of the stand-in the face's name as a second family name,
// as a font's other names (in other languages, say) are given: Qt's font
// database then takes the face's name for another name of the stand-in's
// family. A font of the face finds the stand-in at once and keeps the name
// its window gave it; a substitution would have fontconfig sort every font
// installed as fallbacks for the missing family at every style first, the
// largest part of the fonts' cost at start-up. The fonts so named are the
// configuration's application fonts, the program's alone, as the fonts a
// program adds are; the font files are the stand-in's own, read by no one.
bool nameStandInAfter(const char* standIn, const char* face)
{
    FcFontSet* fonts = fontsOf(standIn);
    const bool found = fonts && fonts->nfont > 0;
    if (found) {
        // The set of application fonts exists once a file was offered, even
        // one that is not there.
        static FcFontSet* const application = [] {
            FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(":/none"));
            return FcConfigGetFonts(nullptr, FcSetApplication);
        }();
        for (int i = 0; application && i < fonts->nfont; ++i) {
            FcPattern* named = FcPatternDuplicate(fonts->fonts[i]);
            // One name and one style each: the font's own first ones, then
            // the face's, in the same language, which Qt takes for another
            // name of the same family, not for a family of its own.
            FcChar8* family = nullptr;
            FcChar8* language = nullptr;
            FcChar8* style = nullptr;
            FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family);
            FcPatternGetString(fonts->fonts[i], FC_FAMILYLANG, 0, &language);
            FcPatternGetString(fonts->fonts[i], FC_STYLE, 0, &style);
            FcPatternDel(named, FC_FAMILY);
            FcPatternDel(named, FC_FAMILYLANG);
            FcPatternDel(named, FC_STYLE);
            FcPatternDel(named, FC_STYLELANG);
            if (family)
                FcPatternAddString(named, FC_FAMILY, family);
            FcPatternAddString(named, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
            if (language) {
                FcPatternAddString(named, FC_FAMILYLANG, language);
                FcPatternAddString(named, FC_FAMILYLANG, language);
            }
            if (style)
                FcPatternAddString(named, FC_STYLE, style);
            if (!FcFontSetAdd(application, named))
                FcPatternDestroy(named);
        }
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return found;
}

// Reads the font configuration and names the stand-ins, once, before Qt's
// font database is built: Qt reads the fonts' names as it builds it.
void nameStandIns()
{
    static std::once_flag once;
    std::call_once(once, [] {
        FcInit();
        for (const Substitute& s : kSubstitutes) {
            const QByteArray face = s.face.toUtf8();
            // The original face wins where it exists.
            FcFontSet* original = fontsOf(face.constData());
            const bool present = original && original->nfont > 0;
            if (original)
                FcFontSetDestroy(original);
            if (present)
                continue;
            for (const char* standIn : s.standIns)
                if (nameStandInAfter(standIn, face.constData()))
                    break;
        }
    });
}

// The thread reading the font configuration, until the fonts' first use.
// fontconfig keeps the configuration read for the whole process; Qt's font
// database finds it there instead of reading it again.
struct ConfigurationReader {
    std::thread thread;
    void wait()
    {
        if (thread.joinable())
            thread.join();
    }
    ~ConfigurationReader() { wait(); }
};

ConfigurationReader configurationReader;
} // namespace

void startReadingFontConfiguration()
{
    if (configurationReader.thread.joinable())
        return;
    try {
        configurationReader.thread = std::thread(nameStandIns);
    } catch (const std::system_error&) {
        // No thread: installFontSubstitutes() reads it.
    }
}

void installFontSubstitutes()
{
    configurationReader.wait();
    nameStandIns();
}

namespace {

// From a first guess below pixels, the largest size below pixels at which
// fitsAt holds: a step or two up or down, since each size measured loads the
// face at that size. Never below 1.
template <class Fits> int largestFit(int guess, int pixels, const Fits& fitsAt)
{
    int size = guess;
    if (fitsAt(size)) {
        while (size + 1 < pixels && fitsAt(size + 1))
            ++size;
    } else {
        while (size > 1 && !fitsAt(size - 1))
            --size;
        size = std::max(1, size - 1);
    }
    return size;
}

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

// Where the letters of a face at one size reach, in whole pixels as Qt lays
// a line: its ascent and line height, the top of the tallest letter and the
// bottom of the deepest, from the baseline.
struct Extent {
    int ascent;
    int height;
    int top;
    int bottom;
};

// The letters measured are the face's own: the glyph metrics come straight
// from the face at that size, with no fallback face loaded for a letter it
// lacks and no font matching for each size tried.
Extent extentOf(const QRawFont& face)
{
    // Capitals with accents as Windows-1252 has them, ascenders, descenders.
    static const QString tops = QStringLiteral("ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒbdfhklt");
    static const QString bottoms = QStringLiteral("gjpqyÇç");
    const auto inkOf = [&face](const QString& letters) {
        QRectF ink;
        for (const quint32 glyph : face.glyphIndexesForString(letters))
            if (glyph != 0)
                ink |= face.boundingRect(glyph);
        return ink;
    };
    const int ascent = qRound(face.ascent());
    const QRectF high = inkOf(tops);
    const QRectF low = inkOf(bottoms);
    return Extent{ascent, ascent + qRound(face.descent()), std::min(-ascent, qRound(high.top())),
                  qRound(low.top()) + qRound(low.height())};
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
bool fits(const Extent& extent, int room, LinePlacement placement)
{
    if (placement == LinePlacement::top)
        return extent.ascent + extent.bottom <= room;
    // Centred: the baseline lies where the centred line puts it, which may
    // fall between two pixels.
    const double baseline = (room - extent.height) / 2.0 + extent.ascent;
    return baseline + extent.top >= 0 && baseline + extent.bottom <= room;
}

// The share of `pixels` at which letters measured at `pixels` would just
// fit if every extent shrank in proportion with the size.
double largestShare(const Extent& extent, int pixels, int room, LinePlacement placement)
{
    const double scale = double(room) / pixels;
    double share = 1;
    const auto atMost = [&share, scale](double used) {
        if (used > 0)
            share = std::min(share, scale / used);
    };
    const double ascent = double(extent.ascent) / pixels;
    const double top = double(extent.top) / pixels;
    const double bottom = double(extent.bottom) / pixels;
    if (placement == LinePlacement::top) {
        atMost(ascent + bottom);
    } else {
        const double height = double(extent.height) / pixels;
        atMost(height - 2 * ascent - 2 * top);
        atMost(2 * ascent + 2 * bottom - height);
    }
    return share;
}

// The face a font is drawn in, at the font's size. Measured from the first
// font of each face and style asked, drawn out to the other sizes: no font
// matching for a size that may never be drawn. `drawnFace` tells whether it
// is the very face the font draws with.
QRawFont faceOf(const QFont& font, bool* drawnFace)
{
    static QHash<QString, QRawFont> faces;
    const QString key = font.family() + QLatin1Char('/') + QString::number(font.weight()) +
                        QLatin1Char('/') + QString::number(int(font.style()));
    auto found = faces.find(key);
    *drawnFace = found == faces.end();
    if (*drawnFace)
        found = faces.insert(key, QRawFont::fromFont(font));
    QRawFont face = *found;
    face.setPixelSize(font.pixelSize());
    return face;
}

QFont fitToNamedLine(const QFont& asked, const Line& named, LinePlacement placement)
{
    const int pixels = asked.pixelSize();
    const int room = named.height(pixels);
    bool drawnFace = false;
    QRawFont face = faceOf(asked, &drawnFace);
    if (!face.isValid())
        return asked;
    const auto fitsAt = [&](int size) {
        face.setPixelSize(size);
        return fits(extentOf(face), room, placement);
    };
    const Extent atAsked = extentOf(face);
    int size = pixels;
    if (pixels > 1 && !fits(atAsked, room, placement)) {
        drawnFace = false;
        // Letters grow with the size: start where they would fit if they
        // grew in proportion, and step from there to the largest size that
        // fits.
        size = largestFit(
            std::clamp(int(pixels * largestShare(atAsked, pixels, room, placement)), 1, pixels - 1),
            pixels, fitsAt);
    }
    // The size found, checked once more in the font the text is drawn in.
    if (!drawnFace)
        while (size > 1 &&
               !fits(extentOf(QRawFont::fromFont(atPixels(asked, size))), room, placement))
            --size;
    return size == pixels ? asked : atPixels(asked, size);
}

} // namespace

QFont drawnFont(const QFont& asked, LinePlacement placement)
{
    if (asked.pixelSize() <= 0)
        return asked;
    const std::optional<Line> named = namedLine(asked.family());
    if (!named)
        return asked;
    // Asked once per face, size, style and placement: measuring loads the
    // face.
    static QHash<QString, QFont> drawn;
    const QString key = asked.key() + QLatin1Char('/') + QString::number(int(placement));
    const auto found = drawn.constFind(key);
    if (found != drawn.constEnd())
        return *found;
    const bool present = installedFamilies().contains(asked.family().toCaseFolded());
    const QFont result = present ? asked : fitToNamedLine(asked, *named, placement);
    drawn.insert(key, result);
    return result;
}

bool isStandInHandwriting(const QFont& font)
{
    return font.family().compare(face::cotillion, Qt::CaseInsensitive) == 0 &&
           !installedFamilies().contains(face::cotillion.toCaseFolded());
}

namespace {
// The school cursive's thin strokes, in ems: hairlines, a faint pixel at
// the sentences' size. Its other strokes are half as thick again.
constexpr double kHandwritingStroke = 0.03;
// A thin stroke's share of the small letters' height once the pen has gone
// over it: the book face's, whose upright strokes take a fifth of its small
// letters' height (Times New Roman: 0.09 em of 0.45). The cursive's small
// letters are a quarter of an em high, and its tall loops three times that:
// a pen in proportion to the em (as the book face's strokes are) would take
// half of a small letter, and close the holes of "a", "e" and "o".
constexpr double kStrokeShare = 0.17;
// Times New Roman's line and small letters, in ems from its own tables
// (units of 1/2048): the book face's caret reaches from its ascent to its
// descent, two small letters' heights above the baseline and half of one
// below it, and its capitals are two thirds of an em tall.
constexpr double kTimesAscent = 1825.0 / 2048;
constexpr double kTimesDescent = 443.0 / 2048;
constexpr double kTimesXHeight = 916.0 / 2048;
constexpr double kTimesCapitals = 1356.0 / 2048;

// The pen the school cursive is gone over with at `pixels` pixels, whose
// small letters are `xHeight` pixels high.
double handwritingPen(double xHeight, int pixels)
{
    return std::max(0.0, kStrokeShare * xHeight - kHandwritingStroke * pixels);
}

// The room between two capitals of the school cursive: the pen's width,
// which each capital's ink gains half of on each side, and a clear gap of
// a tenth of an em, two pixels at the least: some capitals reach past their
// own advance (the bar of "T", the tail of "Q"), by more or less as the
// text layout places them (Qt 6.8 places them otherwise than 6.4).
double capitalSpacingFor(double pen, int pixels)
{
    return pen + std::max(2.0, 0.1 * pixels);
}
} // namespace

LetterInk letterInkOf(const QFont& drawn)
{
    static QHash<QString, LetterInk> known;
    const QString key = drawn.key();
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    LetterInk ink;
    const QRawFont face = QRawFont::fromFont(drawn);
    if (face.isValid()) {
        const Extent extent = extentOf(face);
        ink.top = extent.top;
        ink.bottom = extent.bottom;
        ink.caretTop = ink.top;
        ink.caretBottom = ink.bottom;
        if (isStandInHandwriting(drawn)) {
            const int pixels = int(face.pixelSize());
            const double xHeight = face.xHeight();
            ink.pen = handwritingPen(xHeight, pixels);
            ink.caretTop = -xHeight * kTimesAscent / kTimesXHeight;
            ink.caretBottom = xHeight * kTimesDescent / kTimesXHeight;
            ink.capitalSpacing = capitalSpacingFor(ink.pen, pixels);
        }
    }
    known.insert(key, ink);
    return ink;
}

bool capitalBeforeCapital(const QString& text, qsizetype i)
{
    return i + 1 < text.size() && text.at(i).isUpper() && text.at(i + 1).isUpper();
}

double baselineDrop(const QFont& asked, const QFont& drawn, double room, double lineTop)
{
    const LetterInk ink = letterInkOf(drawn);
    const std::optional<Line> named = namedLine(asked.family());
    if (ink.pen <= 0 || !named || asked.pixelSize() <= 0)
        return 0;
    // The book face's capitals in the same box: the room above them and the
    // room below its baseline.
    const int pixels = asked.pixelSize();
    const double bookBaseline = lineTop + qRound(named->ascent * pixels);
    const double above = bookBaseline - kTimesCapitals * pixels;
    const double below = room - bookBaseline;
    if (above + below <= 0)
        return 0;
    const QRawFont face = QRawFont::fromFont(drawn);
    if (!face.isValid())
        return 0;
    const double capitals = face.capHeight();
    const double laid = lineTop + QFontMetricsF(drawn).ascent();
    const double balanced = capitals + (room - capitals) * above / (above + below);
    const double lowest = room - 1 - ink.bottom - ink.pen / 2;
    return std::max(0.0, std::min(balanced, lowest) - laid);
}

QFont inkFittedFont(const QFont& asked, const QString& caption, const QSizeF& room)
{
    if (!isStandInHandwriting(asked) || asked.pixelSize() <= 0 || caption.isEmpty())
        return asked;
    static QHash<QString, QFont> fitted;
    const QString key = asked.key() + QLatin1Char('/') + caption + QLatin1Char('/') +
                        QString::number(room.width()) + QLatin1Char('x') +
                        QString::number(room.height());
    const auto found = fitted.constFind(key);
    if (found != fitted.constEnd())
        return *found;
    qsizetype capitalPairs = 0;
    for (qsizetype i = 0; i < caption.size(); ++i)
        capitalPairs += capitalBeforeCapital(caption, i);
    // The pen the letters are gone over with widens their ink by its width,
    // and the room between capitals widens the caption.
    const auto inkAt = [&](int size) {
        const QFont font = atPixels(asked, size);
        const LetterInk ink = letterInkOf(font);
        return QFontMetricsF(font).tightBoundingRect(caption).size() +
               QSizeF(ink.pen + double(capitalPairs) * ink.capitalSpacing, ink.pen);
    };
    const auto fitsAt = [&](int size) {
        const QSizeF ink = inkAt(size);
        return ink.width() <= room.width() && ink.height() <= room.height();
    };
    // Each size measured loads the face at that size: from where the ink
    // would just fit if it grew in proportion with the size, a step or two.
    const int pixels = asked.pixelSize();
    int size = pixels;
    const QSizeF atAsked = inkAt(pixels);
    if (atAsked.width() > room.width() || atAsked.height() > room.height()) {
        const double share =
            std::min(room.width() / atAsked.width(), room.height() / atAsked.height());
        size = largestFit(std::clamp(int(pixels * share), 1, pixels - 1), pixels, fitsAt);
    }
    const QFont result = atPixels(asked, size);
    fitted.insert(key, result);
    return result;
}

QPointF centredInkOrigin(const QFont& font, const QString& caption, const QRectF& room)
{
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(caption);
    return room.center() - ink.center();
}

} // namespace tk
