// The random letter draw of exercises 1 and 2: a draw number from 1 to 49,
// written into the letter box, then replaced by the letter of its row, so
// that the box's change handler runs twice on every draw.
#pragma once

#include <QChar>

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

// The draw button SpeedButton1 "Choisir une lettre au hasard", the same on
// both windows; its click handler is the window's.
tk::SpeedButton* makeDrawButton(QWidget* window);
