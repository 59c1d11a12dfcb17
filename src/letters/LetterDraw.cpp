#include "letters/LetterDraw.h"

#include "toolkit/Toolkit.h"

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

void drawLetterInto(tk::Memo* letterBox)
{
    const int n = tk::randomBelow(49) + 1;
    letterBox->setText(QString::number(n));
    letterBox->setText(QString(letterOfDraw(n)));
}

tk::SpeedButton* makeDrawButton(QWidget* window)
{
    auto* button = new tk::SpeedButton(window, QStringLiteral("SpeedButton1"),
                                       QStringLiteral("Choisir une lettre au hasard"));
    button->setGeometry(512, 148, 200, 25);
    button->setToolTip(QStringLiteral("C'est l'ordinateur qui décide"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(tk::pixelFont(tk::face::comic, 13));
    button->setTextColour(window->palette().color(QPalette::WindowText));
    return button;
}
