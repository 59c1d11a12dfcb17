// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the windows, in one place: the classic named colours, and
// the colour each piece of a window is drawn in, by its role, in the
// program's own design or in high contrast.
//
// High contrast is for the children who see poorly: every text a child reads
// stands out at least 4.5 to 1 from what lies behind it (the WCAG 2 ratio),
// most of them 7 to 1 or more; the letter style in force is drawn as the
// choice made rather than greyed out. The mode is set once at start-up,
// before the windows are made, and the windows ask for their colours here.
#pragma once

#include <QColor>

class QPalette;

namespace tk::colour {
inline const QColor black(0x00, 0x00, 0x00);
inline const QColor navy(0x00, 0x00, 0x80);
inline const QColor green(0x00, 0x80, 0x00);
inline const QColor teal(0x00, 0x80, 0x80);
inline const QColor purple(0x80, 0x00, 0x80);
inline const QColor blue(0x00, 0x00, 0xFF);
inline const QColor lime(0x00, 0xFF, 0x00);
inline const QColor red(0xFF, 0x00, 0x00);
inline const QColor white(0xFF, 0xFF, 0xFF);
inline const QColor yellow(0xFF, 0xFF, 0x00);
} // namespace tk::colour

namespace tk {

// What a colour is for. "Ground" is what a text is drawn on.
enum class ColourRole {
    // The main menu.
    menuSurface,     // the window
    menuBanner,      // the title's banner
    menuNumber,      // "Exercice n°" of exercises 1, 2 and 4
    menuNumberThree, // "Exercice n°:3", in its own colour
    menuQuit,        // "QUITTER"
    menuTitle,       // "Grandipeti 1.1" on the banner
    menuCredits,     // the licence and the makers on the banner
    menuEntryGround, // an exercise's entry
    menuEntryText,   // its caption
    menuHelpText,    // the caption of "AIDE"
    // The exercise windows.
    labelGround,     // the title band and every label on the picture
    headingText,     // "Grandipeti" in the title band
    instructionText, // what to do, "Ta réponse :"
    hintText,        // "Vérifier ta réponse"
    praiseText,      // "Bravo...Bonne réponse !" and the token won
    shownText,       // the letter, the word, the sentence shown
    answerText,      // the child's answer
    capitalGround,   // "MAJUSCULE"
    capitalText,
    smallGround, // "MINUSCULE"
    smallText,
    styleText,      // the letter styles' buttons
    keyText,        // the on-screen keys' letters
    keyboardGround, // around the keys
    // The letter style in force, in high contrast: the button sunk, in these.
    chosenGround,
    chosenText,
    // The champion dialogs.
    championGround, // exercises 1, 2 and 3
    championText,
    bigChampionGround, // exercise 4
    bigChampionText,
};

// High contrast on or off (off, the program's own design, until start-up
// says). Switched on, the application takes the high-contrast palette for
// what the platform draws (message boxes, push buttons, text boxes); off, the
// palette it had before.
void setHighContrast(bool on);
bool highContrast();

// The colour of a role in the mode in force.
QColor colourOf(ColourRole role);

// The palette of high contrast: black on white, buttons light grey, the
// disabled text dark grey.
QPalette highContrastPalette();

} // namespace tk
