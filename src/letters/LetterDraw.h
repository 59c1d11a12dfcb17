// SPDX-License-Identifier: GPL-3.0-or-later
// What the letter windows of exercises 1 and 2 share. The random letter
// draw: a draw number from 1 to 49, written into the letter box, then
// replaced by the letter of its row, so that the box's change handler runs
// twice on every draw.
#pragma once

#include <QChar>

class QColor;
class QString;

namespace tk {
class Memo;
class SpeedButton;
} // namespace tk
class QWidget;

// The letter of row n (1 to 49) of the random letter table: "b" to "z",
// "A" to "M", "Z", "O" to "X". Never "a", "N" or "Y".
QChar letterOfDraw(int n);

// Draws a number, writes it into the letter box, then its letter.
void drawLetterInto(tk::Memo* letterBox);

// A box of the letter windows that takes one typed letter, 48 px high, at
// the letter boxes' place (568, top, 97 x 65).
tk::Memo* makeLetterBox(QWidget* area, const char* name, int top, const QColor& colour,
                        const QString& accessibleName);

// The hidden expected answer Memo3 of both letter windows.
tk::Memo* makeExpectedAnswerBox(QWidget* area);

// Whether the text is exactly one character that passes the test.
bool isOneLetter(const QString& text, bool (*test)(QChar));

// The draw button SpeedButton1 "Choisir une lettre au hasard", the same on
// both windows; its click handler is the window's.
tk::SpeedButton* makeDrawButton(QWidget* area);
