// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/Grapi.h"

#include "format/DataPlaces.h"

#include "toolkit/Colours.h"
#include <utility>

#include "frame/ExerciseFrame.h"
#include "speech/Voice.h"

#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "toolkit/Widgets.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>

// Builds the main menu and opens the other windows from it. Pointer moves drive the highlight: a
// move over an entry raises that entry, and a move over the form itself flattens them all. A click
// on an entry or on the help button first calls needOtherWindows, because the target window may
// not have been made yet, and then shows the window through its global pointer. The exit image
// asks for confirmation before it closes the menu.
TGrandipeti* Grandipeti = nullptr;

namespace {
// A label on a surface of the given colour, in Comic Sans MS.
tk::Label* label(QWidget* parent, const char* name, const QString& text, int left, int top,
                 const QFont& font, const QColor& colour, const QColor& surface)
{
    auto* l = new tk::Label(parent, QString::fromLatin1(name), text);
    // The font is set before the width and height are read below; a label that sizes itself to its
    // text needs that order.
    l->setFontSpec(font);
    l->setColours(colour, surface);
    // The cast gives null when the parent is the plain content area, and the label is then simply
    // moved. A panel is left to place its own child.
    if (auto* panel = qobject_cast<tk::Panel*>(parent))
        panel->placeChild(l, left, top, l->width(), l->height());
    else
        l->move(left, top);
    return l;
}

// An exercise entry: its caption on its ground (lime on green), raised, and a hand pointer.
tk::Panel* entry(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* p = new tk::Panel(parent, QString::fromLatin1(name));
    p->setGeometry(left, top, 313, 25);
    p->setCaption(caption);
    p->setFont(tk::pixelFont(tk::face::comic, 13));
    p->setColours(tk::colourOf(tk::ColourRole::menuEntryGround),
                  tk::colourOf(tk::ColourRole::menuEntryText));
    p->setBevelOuter(tk::Bevel::Raised);
    p->setBevelWidth(3);
    p->setCursor(Qt::PointingHandCursor);
    return p;
}
} // namespace

TGrandipeti::TGrandipeti() : tk::Form(QStringLiteral("Grandipeti"), QStringLiteral("Grandipeti"))
{
    const QColor surface = tk::colourOf(tk::ColourRole::menuSurface);
    const QColor banner = tk::colourOf(tk::ColourRole::menuBanner);
    setColour(surface);
    setFont(tk::pixelFont(tk::face::sans, 11));
    // Restored bounds, outer size; the window opens maximised.
    setRestoredBounds(QRect(210, 57, 544, 459));
    setWindowState(Qt::WindowMaximized);
    // Everything lies in a content area up to the right edge of Panel6 and
    // the bottom of Label3; a narrow window opens scrolled to the right.
    setContentSize(QSize(785, 544));
    setInitialScroll(QPoint(257, 0));
    QWidget* area = content();

    const QFont number = tk::pixelFont(tk::face::comic, 16, false, true);
    Label1 = label(area, "Label1", QStringLiteral("Exercice n°:1  "), 24, 160, number,
                   tk::colourOf(tk::ColourRole::menuNumber), surface);
    Label2 = label(area, "Label2", QStringLiteral("Exercice n°:2  "), 176, 216, number,
                   tk::colourOf(tk::ColourRole::menuNumber), surface);
    Label7 = label(area, "Label7", QStringLiteral("Exercice n°:3 "), 320, 272, number,
                   tk::colourOf(tk::ColourRole::menuNumberThree), surface);
    Label3 = label(area, "Label3", QStringLiteral("QUITTER"), 388, 517,
                   tk::pixelFont(tk::face::comic, 19, true), tk::colourOf(tk::ColourRole::menuQuit),
                   surface);
    Label8 = label(area, "Label8", QStringLiteral(" Exercice n°:4 "), 464, 328, number,
                   tk::colourOf(tk::ColourRole::menuNumber), surface);

    Panel1 =
        entry(area, "Panel1", QStringLiteral("Est ce une majuscule ou une minuscule ?"), 24, 184);
    Panel2 = entry(area, "Panel2",
                   QStringLiteral("Trouver la majuscule ou la minuscule d'une lettre"), 176, 240);

    Panel4 = new tk::Panel(area, QStringLiteral("Panel4"));
    Panel4->setGeometry(104, 24, 633, 105);
    Panel4->setColours(banner);
    Panel4->setBevelOuter(tk::Bevel::Raised);
    Panel4->setBevelWidth(3);
    Panel4->setBorderStyle(tk::BorderStyle::Single);
    const QFont maker = tk::pixelFont(tk::face::comic, 13, false, true);
    Label5 = label(Panel4, "Label5", QStringLiteral("© 2026 L'équipe Grandipeti"), 376, 80, maker,
                   tk::colourOf(tk::ColourRole::menuCredits), banner);
    Label6 = label(Panel4, "Label6", QStringLiteral("Licence GNU GPL 3 ou ultérieure"), 40, 80,
                   maker, tk::colourOf(tk::ColourRole::menuCredits), banner);
    Label4 = label(Panel4, "Label4", QStringLiteral("Grandipeti 1.1 "), 112, 8,
                   tk::pixelFont(tk::face::comic, 48, true),
                   tk::colourOf(tk::ColourRole::menuTitle), banner);
    Label9 = label(Panel4, "Label9", QStringLiteral("Logiciel libre"), 40, 64, maker,
                   tk::colourOf(tk::ColourRole::menuCredits), banner);

    Panel5 = entry(area, "Panel5", QStringLiteral("Mettre un mot en majuscule ou en minuscule"),
                   320, 296);

    Panel3 = new tk::Panel(area, QStringLiteral("Panel3"));
    Panel3->setGeometry(368, 392, 130, 130);
    Panel3->setColours(QApplication::palette().color(QPalette::Button));
    Panel3->setBevelOuter(tk::Bevel::Raised);
    Panel3->setBevelWidth(1);
    Panel3->setBorderWidth(2);
    Panel3->setBorderStyle(tk::BorderStyle::Single);
    Image1 = new tk::Image(Panel3, QStringLiteral("Image1"));
    Panel3->placeChild(Image1, 23, 25, 81, 81);
    Image1->setPicture(tk::exitPicture());
    Image1->setToolTip(QStringLiteral("Click dessus pour sortir"));
    Image1->setAccessibleName(QStringLiteral("QUITTER"));
    Image1->setCursor(Qt::PointingHandCursor);

    Button1 = new tk::Button(area, QStringLiteral("Button1"), QStringLiteral("AIDE"));
    Button1->setGeometry(160, 440, 81, 33);
    Button1->setFont(tk::pixelFont(tk::face::comic, 19, true));
    Button1->setTextColour(tk::colourOf(tk::ColourRole::menuHelpText));
    Button1->setToolTip(QStringLiteral("Comment ça marche ???"));
    Button1->setCursor(Qt::PointingHandCursor);
    // The menu opens with the focus on "AIDE"; Tab goes on from there.
    Button1->setFocus();

    Panel6 = entry(area, "Panel6", QStringLiteral("Corriger la phrase"), 472, 352);

    Panel1->onMouseMove = [this] { Panel1MouseMove(); };
    Panel2->onMouseMove = [this] { Panel2MouseMove(); };
    Panel5->onMouseMove = [this] { Panel5MouseMove(); };
    Panel6->onMouseMove = [this] { Panel6MouseMove(); };
    onMouseMove = [this] { FormMouseMove(); };
    Image1->onMouseMove = [this] { Image1MouseMove(); };
    Panel3->onMouseMove = [this] { Panel3MouseMove(); };
    Panel1->onClick = [this] { Panel1Click(); };
    Panel2->onClick = [this] { Panel2Click(); };
    Panel5->onClick = [this] { Panel5Click(); };
    Panel6->onClick = [this] { Panel6Click(); };
    Button1->onClick = [this] { Button1Click(); };
    Image1->onClick = [this] { Image1Click(); };
    sayWhenPointedAt(Button1, speech::Event::menuHelp);
    sayWhenTabbedTo(Panel1, speech::Event::menuExercise1);
    sayWhenTabbedTo(Panel2, speech::Event::menuExercise2);
    sayWhenTabbedTo(Panel5, speech::Event::menuExercise3);
    sayWhenTabbedTo(Panel6, speech::Event::menuExercise4);
    sayWhenTabbedTo(Image1, speech::Event::menuQuit);
    onActivate = [this] { FormActivate(); };
    for (tk::Label* text : {Label1, Label2, Label7, Label3, Label8, Label5, Label6, Label4, Label9})
        sayOnClick(text);
}

void TGrandipeti::FormActivate()
{
    // The help has just closed: its reading said what the menu offers.
    if (std::exchange(m_helpShown, false))
        return;
    speech::tell(std::exchange(m_greeted, true) ? speech::Event::menuAgain
                                                : speech::Event::menuGreeting);
}

void TGrandipeti::Panel1MouseMove()
{
    Panel1->setBevelOuter(tk::Bevel::Raised);
    speech::pointAt(speech::Event::menuExercise1);
}

void TGrandipeti::Panel2MouseMove()
{
    Panel2->setBevelOuter(tk::Bevel::Raised);
    speech::pointAt(speech::Event::menuExercise2);
}

void TGrandipeti::Panel5MouseMove()
{
    Panel5->setBevelOuter(tk::Bevel::Raised);
    speech::pointAt(speech::Event::menuExercise3);
}

void TGrandipeti::Panel6MouseMove()
{
    Panel6->setBevelOuter(tk::Bevel::Raised);
    speech::pointAt(speech::Event::menuExercise4);
}

void TGrandipeti::FormMouseMove()
{
    // A panel already flat is left alone (setBevelOuter repaints only on a change).
    Panel1->setBevelOuter(tk::Bevel::None);
    Panel2->setBevelOuter(tk::Bevel::None);
    Panel3->setBevelOuter(tk::Bevel::None);
    Panel5->setBevelOuter(tk::Bevel::None);
    Panel6->setBevelOuter(tk::Bevel::None);
    speech::pointerLeft();
}

void TGrandipeti::Image1MouseMove()
{
    Panel3->setBevelOuter(tk::Bevel::Raised);
    const QString name = QStringLiteral("Grandinon.bmp");
    Image1->loadFromFile(name, fmt::dataFilePath(name), fmt::largerPicturePath(name));
    speech::pointAt(speech::Event::menuQuit);
}

void TGrandipeti::Panel3MouseMove()
{
    const QString name = QStringLiteral("Grandioui.bmp");
    Image1->loadFromFile(name, fmt::dataFilePath(name), fmt::largerPicturePath(name));
    speech::pointAt(speech::Event::menuQuit);
}

void TGrandipeti::Panel1Click()
{
    // This has to come first: Form1 is null until the window has been made, and a click can arrive
    // before that.
    needOtherWindows();
    Form1->showForm();
}

void TGrandipeti::Panel2Click()
{
    needOtherWindows();
    Form2->showForm();
}

void TGrandipeti::Panel5Click()
{
    needOtherWindows();
    Form111->showForm();
}

void TGrandipeti::Panel6Click()
{
    needOtherWindows();
    Form1111->showForm();
}

void TGrandipeti::Button1Click()
{
    needOtherWindows();
    m_helpShown = true;
    OKBottomDlg1->showForm();
}

void TGrandipeti::needOtherWindows()
{
    m_helpShown = false;
    if (makeOtherWindows)
        makeOtherWindows();
}

void TGrandipeti::Image1Click()
{
    speech::tell(speech::Event::quitQuestion);
    const auto sayButton = [](bool yes) {
        speech::pointAt(yes ? speech::Event::yesButton : speech::Event::noButton);
    };
    if (tk::askYesNo(QStringLiteral("Confirmation"),
                     QStringLiteral("Ouh...la...Tu veux vraiment me quitter?"),
                     speech::isOn() ? std::function<void(bool)>(sayButton) : nullptr)) {
        close();
        return;
    }
    speech::pointerLeft();
    speech::tell(speech::Event::menuAgain);
}
