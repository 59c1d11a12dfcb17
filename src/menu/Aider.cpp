// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/Aider.h"

#include "frame/ExerciseFrame.h"
#include "speech/Voice.h"
#include "toolkit/Fonts.h"
#include "toolkit/Memo.h"
#include "toolkit/Widgets.h"

#include <QScrollBar>
#include <QStringList>
#include <QTextCursor>

// Builds the help window and closes it on "OK". The constructor puts the text from helpText into a
// scrolling box inside a bevelled frame and connects the button to OKBtnClick. The global pointer
// is null until the window has been made, so a caller has to see to that before using it.
TOKBottomDlg1* OKBottomDlg1 = nullptr;

namespace {
// Builds an underline for a heading by repeating one character: rule(3) would give "---". Each
// caller picks the length to go with its heading.
QString rule(int hyphens)
{
    return QString(hyphens, QLatin1Char('-'));
}

QString helpText()
{
    // Each entry becomes one line, and an empty QString becomes a blank one. Some sentences run
    // over two or three entries, as the one that ends in "savoir" and "si tu as bien répondu."
    // does, so a change of wording may mean moving the breaks too.
    const QStringList lines = {
        QString(44, QLatin1Char(' ')) + QStringLiteral("Grandipeti 1.0"),
        QString(),
        QStringLiteral("Il y a trois exercices :"),
        QString(),
        QStringLiteral("1°: Est ce une majuscule ou une minuscule ?"),
        rule(70),
        QStringLiteral("Trés facile."),
        QStringLiteral("Tu dois simplement deviner si la lettre affichée est une majuscule "),
        QStringLiteral("ou une minuscule. Tu peux choisir deux types d'écriture"),
        QStringLiteral("-Lettres comme dans les livres"),
        QStringLiteral("ou"),
        QStringLiteral("-Lettres comme grand-père (plus difficile)"),
        QStringLiteral("Tu peux aussi écrire (au clavier) la lettre de ton choix."),
        QString(),
        QStringLiteral("A chaque bonne réponse , tu gagnes un Grandipeti."),
        QString(),
        QStringLiteral("2°: Trouvez la majuscule ou la minuscule d'une lettre."),
        rule(83),
        QStringLiteral("Facile."),
        QStringLiteral("Tu dois écrire en majuscule  la lettre qui est affichée en minuscule."),
        QStringLiteral("ou"),
        QStringLiteral("Tu dois écrire en minuscule la lettre qui est affichée en majuscule"),
        QStringLiteral("Tu peux écrire toi même la lettre."),
        QStringLiteral("Quand tu as tapé au clavier une lettre , click sur Grandipeti pour "),
        QStringLiteral("savoir"),
        QStringLiteral("si tu as bien répondu."),
        QStringLiteral("A chaque bonne réponse , tu gagnes un Grandipeti."),
        QString(),
        QStringLiteral("3°:Mettre un mot en majuscule ou en minuscule."),
        rule(75),
        QStringLiteral("Aprés un click sur \"Nouveau mot\" :"),
        QStringLiteral("Tu dois écrire en majuscule le mot affiché en minuscule"),
        QStringLiteral("ou"),
        QStringLiteral("Tu dois écrire en minuscule le mot affiché en majuscule."),
        QString(),
        QStringLiteral("Click sur Grandipeti pour savoir si tu as bien répondu."),
        QStringLiteral("A chaque bonne réponse , tu gagnes un Grandipeti."),
        QString(),
        QStringLiteral("4°:Corriger la phrase."),
        rule(33),
        QStringLiteral("Aprés un click sur nouvelle phrase :"),
        QStringLiteral("Une nouvelle phrase s'affiche."),
        QStringLiteral("Tu dois corriger cette phrase en rajoutant des lettres"),
        QStringLiteral("majuscules quand c'est nécessaire."),
        QStringLiteral("Il faut savoir que :"),
        QStringLiteral("-Une phrase commençe toujours par une lettre majuscule."),
        QStringLiteral("-Un nom propre commençe toujours avec une majuscule (Nom , Ville)"),
        QStringLiteral("Si tu ne sais pas , c'est le moment d'ouvrir le dictionnaire."),
        QStringLiteral("A chaque bonne réponse , tu gagnes un Grandipeti."),
        QString(),
        QStringLiteral("Allez...Maintenant...Au travail."),
    };
    // The line break goes between entries only, so the text does not end with an empty line.
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TOKBottomDlg1::TOKBottomDlg1() : tk::Form(QStringLiteral("OKBottomDlg1"), QStringLiteral("AIDE"))
{
    setFixedDialogFrame(QSize(410, 214));
    setCentredAtFirstShow(true);
    setColour(tk::desktopColour());
    setFont(tk::pixelFont(tk::face::comic, 11));

    Bevel1 = new tk::BevelFrame(this, QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 8, 393, 161);

    OKBtn = new tk::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    OKBtn->setGeometry(170, 180, 75, 25);
    OKBtn->setDefault(true);
    OKBtn->setModalResult(ModalOk);

    Memo1 = new tk::Memo(this, QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 16, 377, 145);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setAccessibleName(QStringLiteral("Comment ça marche"));
    Memo1->verticalScrollBar()->setAccessibleName(QStringLiteral("Faire défiler l'aide"));
    Memo1->setText(helpText());
    // The text starts at its top, with the caret before its first character.
    Memo1->moveCursor(QTextCursor::Start);

    // "OK" comes first in the tab order, so it has the focus when the window
    // is shown and Enter closes it.
    OKBtn->setFocus();

    OKBtn->onClick = [this] { OKBtnClick(); };
    setEscapeControl(OKBtn);

    // For a child who cannot read, the help is read out each time it comes
    // to the front, and a click on the text reads it again from its top, as
    // the box shows it then.
    if (speech::isOn())
        onActivate = [this] { speech::tell(speech::Event::helpRead, Memo1->text()); };
    sayOnClick(Memo1, speech::Event::helpRead);
    sayWhenPointedAt(OKBtn, speech::Event::okButton);
}

void TOKBottomDlg1::hideEvent(QHideEvent* event)
{
    // Before the menu comes back to the front, which may have its own words.
    speech::hush();
    tk::Form::hideEvent(event);
}

// The window is not deleted here, so OKBottomDlg1 stays valid and the menu can show it again.
void TOKBottomDlg1::OKBtnClick()
{
    close();
}
