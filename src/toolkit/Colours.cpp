// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Colours.h"

#include <QApplication>
#include <QPalette>
#include <optional>

namespace tk {

namespace {

// Read afresh by each colourOf() call, so a colour fetched before a switch keeps its old value
// until its holder asks again.
bool g_highContrast = false;

// The application's palette before high contrast took its place.
std::optional<QPalette>& paletteBefore()
{
    // Built on first use rather than at program load. Empty means that no palette is waiting to be
    // put back, which setHighContrast() relies on.
    static std::optional<QPalette> before;
    return before;
}

const QColor kSurface(0x29, 0xD6, 0xD1);
const QColor kBanner(0x07, 0xEB, 0xBD);
const QColor kViolet(0x80, 0x00, 0xFF);
// High contrast's own: darker greens and teal that read on the turquoise, the
// banner and a light button alike, the lime still reading on the entries; a
// darker red on the white boxes; indigo behind the champion's yellow.
const QColor kDarkGreen(0x00, 0x40, 0x00);
const QColor kDarkTeal(0x00, 0x30, 0x30);
const QColor kDarkRed(0xB0, 0x00, 0x00);
const QColor kIndigo(0x40, 0x00, 0x80);

struct Pair {
    QColor designed;
    QColor high;
};

// The platform's button face: the colour "MINUSCULE" is drawn on by design.
QColor platformButton()
{
    // Read at each call, so it follows the palette in force. While high contrast's palette is
    // installed this gives that palette's light grey, but only as a designed colour, which
    // colourOf() then passes over.
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

Pair pairOf(ColourRole role)
{
    using namespace colour;
    switch (role) {
    case ColourRole::menuSurface:
        return {kSurface, kSurface};
    case ColourRole::menuBanner:
        return {kBanner, kBanner};
    case ColourRole::menuNumber:
        return {teal, kDarkTeal};
    case ColourRole::menuNumberThree:
        return {green, kDarkGreen};
    case ColourRole::menuQuit:
        return {navy, navy};
    case ColourRole::menuTitle:
        return {blue, navy};
    case ColourRole::menuCredits:
        return {green, kDarkGreen};
    case ColourRole::menuEntryGround:
        return {green, kDarkGreen};
    case ColourRole::menuEntryText:
        return {lime, lime};
    case ColourRole::menuHelpText:
        return {green, kDarkGreen};
    case ColourRole::labelGround:
        return {black, black};
    case ColourRole::headingText:
        return {white, white};
    case ColourRole::instructionText:
        return {white, white};
    case ColourRole::hintText:
        return {lime, lime};
    case ColourRole::praiseText:
        // Blue on black stands out only about 2.4 to 1; yellow on black reaches about 19.6 to 1.
        return {blue, yellow};
    case ColourRole::shownText:
        return {blue, blue};
    case ColourRole::answerText:
        return {red, kDarkRed};
    case ColourRole::capitalGround:
        return {kViolet, kViolet};
    case ColourRole::capitalText:
        return {white, white};
    case ColourRole::smallGround:
        // The ground turns lime, the designed colour of the text, so smallText has to turn black
        // with it: change one and the other must be looked at again.
        return {platformButton(), lime};
    case ColourRole::smallText:
        return {lime, black};
    case ColourRole::styleText:
        return {blue, blue};
    case ColourRole::keyText:
        return {blue, blue};
    case ColourRole::keyboardGround:
        return {black, black};
    case ColourRole::chosenGround:
        return {platformButton(), navy};
    case ColourRole::chosenText:
        return {blue, white};
    case ColourRole::championGround:
        return {kViolet, kIndigo};
    case ColourRole::championText:
        return {red, yellow};
    case ColourRole::bigChampionGround:
        return {blue, blue};
    case ColourRole::bigChampionText:
        return {red, yellow};
    }
    // Reached only by a value that is no enumerator; both colours are then invalid QColors.
    return {};
}

} // namespace

void setHighContrast(bool on)
{
    // Set ahead of the application test: called before the QApplication exists, this still
    // switches colourOf(), but the palette stays as it is until a later call.
    g_highContrast = on;
    if (!qApp)
        return;
    if (on) {
        // Kept only the first time: a second switch on in a row would otherwise save the
        // high-contrast palette as the one to go back to.
        if (!paletteBefore())
            paletteBefore() = QApplication::palette();
        QApplication::setPalette(highContrastPalette());
    } else if (paletteBefore()) {
        // Put back before the reset empties it. Switching off with nothing saved leaves the
        // application's palette alone.
        QApplication::setPalette(*paletteBefore());
        paletteBefore().reset();
    }
}

bool highContrast()
{
    return g_highContrast;
}

QColor colourOf(ColourRole role)
{
    const Pair pair = pairOf(role);
    return g_highContrast ? pair.high : pair.designed;
}

QPalette highContrastPalette()
{
    const QColor face(0xF0, 0xF0, 0xF0);
    const QColor dimmed(0x50, 0x50, 0x50);
    // The arguments go by position: window text, button, light, dark, mid, text, bright text,
    // base, window. They fill the active, inactive and disabled groups alike.
    QPalette palette(colour::black, face, colour::white, dimmed, QColor(0xA0, 0xA0, 0xA0),
                     colour::black, colour::white, colour::white, colour::white);
    palette.setColor(QPalette::Window, colour::white);
    palette.setColor(QPalette::AlternateBase, face);
    palette.setColor(QPalette::Shadow, colour::black);
    palette.setColor(QPalette::Highlight, colour::navy);
    palette.setColor(QPalette::HighlightedText, colour::white);
    palette.setColor(QPalette::Link, colour::navy);
    palette.setColor(QPalette::LinkVisited, colour::purple);
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    palette.setColor(QPalette::ToolTipText, colour::black);
    palette.setColor(QPalette::PlaceholderText, dimmed);
    // Comes after the constructor, which made disabled text black like the rest. This grey still
    // stands out about 8 to 1 on white.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, dimmed);
    return palette;
}

} // namespace tk
