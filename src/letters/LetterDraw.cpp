// SPDX-License-Identifier: GPL-3.0-or-later
#include "letters/LetterDraw.h"

#include "toolkit/Toolkit.h"

// Builds the widgets that the two letter windows share and carries out the random draw.
// drawLetterInto picks a number and letterOfDraw turns it into a letter, adding the offset within
// a range to that range's first letter: 27 gives 'A' + 1, so "B". A number outside 1 to 49 gives a
// null QChar. The builders set no handlers; the calling window attaches its own.
QChar letterOfDraw(int n)
{
    if (n >= 1 && n <= 25)
        return QChar(u'b' + (n - 1));
    if (n >= 26 && n <= 38)
        return QChar(u'A' + (n - 26));
    if (n == 39)
        return QLatin1Char('Z');
    if (n >= 40 && n <= 49)
        return QChar(u'O' + (n - 40));
    return QChar();
}

tk::Memo* makeLetterBox(QWidget* area, const char* name, int top, const QColor& colour,
                        const QString& accessibleName)
{
    auto* box = new tk::Memo(area, QString::fromLatin1(name));
    box->setGeometry(568, top, 97, 65);
    box->setFontPixels(tk::face::times, 48);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Text, colour);
    box->setPalette(colours);
    box->setMaxLength(1);
    box->setAccessibleName(accessibleName);
    return box;
}

tk::Memo* makeExpectedAnswerBox(QWidget* area)
{
    auto* box = new tk::Memo(area, QStringLiteral("Memo3"));
    box->setGeometry(384, 128, 67, 81);
    box->setFontPixels(tk::face::times, 64);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaxLength(1);
    box->hide();
    return box;
}

// The size is tested first, so at(0) is never reached for an empty text.
bool isOneLetter(const QString& text, bool (*test)(QChar))
{
    return text.size() == 1 && test(text.at(0));
}

void drawLetterInto(tk::Memo* letterBox)
{
    const int n = tk::randomBelow(49) + 1;
    // With the number in between, the text changes even when the same letter comes up twice in a
    // row.
    letterBox->setText(QString::number(n));
    letterBox->setText(QString(letterOfDraw(n)));
}

tk::SpeedButton* makeDrawButton(QWidget* area)
{
    auto* button = new tk::SpeedButton(area, QStringLiteral("SpeedButton1"),
                                       QStringLiteral("Choisir une lettre au hasard"));
    button->setGeometry(512, 148, 200, 25);
    button->setToolTip(QStringLiteral("C'est l'ordinateur qui décide"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(tk::pixelFont(tk::face::comic, 13));
    button->setTextColour(area->palette().color(QPalette::WindowText));
    return button;
}
