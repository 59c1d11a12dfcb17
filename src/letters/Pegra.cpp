// SPDX-License-Identifier: GPL-3.0-or-later
#include "letters/Pegra.h"

#include "format/Text.h"
#include "toolkit/Colours.h"

#include "frame/Bravo1.h"
#include "letters/LetterDraw.h"

// Runs the exercise where a child sorts one letter as capital or small by clicking one of two
// panels. A letter typed or drawn into Memo1 runs Memo1Change(), which writes a case marker into
// Memo3 and puts both panels back in play. A panel click compares its own marker with Memo3: a
// match leads to the frame's praise and award, a mismatch to wrongAnswer(). A counted or wrong
// answer takes the panels out of play until Memo1 changes again.
TForm1* Form1 = nullptr;

namespace {
// Markers for the letter's case, not letters to match: "b" in Memo1 puts "i" in Memo3, "B" puts
// "J". An emptied Memo3 equals neither.
const QString kCapital = QStringLiteral("J");
const QString kSmall = QStringLiteral("i");
const QString kBeurk = QStringLiteral("         Beurkkk....");

FrameLayout form1Layout()
{
    FrameLayout layout;
    layout.titleBand = QRect(128, 48, 553, 81);
    layout.headingAt = QPoint(88, 16);
    layout.mascotHint = QStringLiteral("CouCou...");
    layout.feedbackAt = QPoint(192, 392);
    layout.rewardAt = QPoint(160, 414);
    layout.tallyBox = QRect(304, 136, 73, 33);
    return layout;
}

tk::Panel* answerPanel(QWidget* parent, const char* name, const QString& caption, int top,
                       const QColor& background, const QColor& text)
{
    auto* panel = new tk::Panel(parent, QString::fromLatin1(name));
    panel->setGeometry(560, top, 117, 26);
    panel->setCaption(caption);
    panel->setFont(tk::pixelFont(tk::face::comic, 19));
    panel->setColours(background, text);
    panel->setBevelOuter(tk::Bevel::Raised);
    panel->setCursor(Qt::PointingHandCursor);
    return panel;
}
} // namespace

TForm1::TForm1() : ExerciseFrame(QStringLiteral("Form1"), form1Layout())
{
    Memo1 = makeLetterBox(content(), "Memo1", 172, tk::colourOf(tk::ColourRole::shownText),
                          QStringLiteral("Lettre"));
    tk::nameAfterText(Memo1, QStringLiteral("Lettre"));
    Memo1->onKeyPress = [this](QChar& key) { Memo1KeyPress(key); };
    Memo1->onChange = [this] { Memo1Change(); };

    Memo3 = makeExpectedAnswerBox(content());

    Label2 =
        makeLabel("Label2", QStringLiteral("Cette lettre est une majuscule ou une minuscule ?"),
                  QPoint(128, 216), 19, tk::colourOf(tk::ColourRole::instructionText));
    Label5 = makeLabel("Label5", QStringLiteral("Ta réponse :"), QPoint(440, 296), 19,
                       tk::colourOf(tk::ColourRole::instructionText));

    Panel3 = answerPanel(content(), "Panel3", QStringLiteral("MAJUSCULE"), 272,
                         tk::colourOf(tk::ColourRole::capitalGround),
                         tk::colourOf(tk::ColourRole::capitalText));
    Panel3->onClick = [this] { Panel3Click(); };
    Panel3->onMouseMove = [this] { Panel3MouseMove(); };
    Panel4 = answerPanel(content(), "Panel4", QStringLiteral("MINUSCULE"), 312,
                         tk::colourOf(tk::ColourRole::smallGround),
                         tk::colourOf(tk::ColourRole::smallText));
    Panel4->onClick = [this] { Panel4Click(); };
    Panel4->onMouseMove = [this] { Panel4MouseMove(); };

    SpeedButton1 = makeDrawButton(content());
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    sayWhenPointedAt(SpeedButton1, speech::Event::drawButton);

    sayOnClick(Memo1, speech::Event::letterAgain);
    sayWhenTabbedTo(Panel3, speech::Event::answerCapital);
    sayWhenTabbedTo(Panel4, speech::Event::answerSmall);

    setStyleBoxes({Memo1});
    // A new series: the letter and the answer emptied.
    setNewSeries({{}, {Memo1, Memo3}, {}, Memo1});
    // This list replaces the frame's default of Panel1 alone, so Panel1 is named again.
    // Image1MouseMove() lowers these bevels; the answers' own move handlers raise theirs.
    setFlattenedPanels({Panel1, Panel3, Panel4});
    Memo1->setFocus();
}

void TForm1::showChampionDialog()
{
    showChampion<TOKBottomDlg>(speech::Event::champion);
}

void TForm1::Memo1KeyPress(QChar& key)
{
    keepLetters(key);
}

void TForm1::Memo1Change()
{
    showMascot(QStringLiteral("Mon.bmp"));
    // A text that is not a single ASCII letter passes neither test and leaves Memo3 as it was, so
    // the last letter's marker outlives its erasure.
    if (isOneLetter(Memo1->text(), fmt::isAsciiUpper))
        Memo3->setText(kCapital);
    Image2->setEnabled(true);
    Memo1->setFocus();
    if (isOneLetter(Memo1->text(), fmt::isAsciiLower))
        Memo3->setText(kSmall);
    // A right answer has disabled one panel and hidden the other, a wrong one has disabled both,
    // so both states are undone here.
    Panel3->setEnabled(true);
    Panel4->setEnabled(true);
    Panel3->show();
    Panel4->show();
    Label6->hide();
    Label7->hide();
    tellTask();
}

void TForm1::tellTask()
{
    speech::tell(Memo1->text().isEmpty() ? speech::Event::letterWindowOpened
                                         : speech::Event::letterToSort,
                 Memo1->text());
}

void TForm1::Panel3Click()
{
    // Memo1 is tested, not Memo3, which may still hold the marker of an erased letter.
    if (Memo1->text().isEmpty())
        return;
    if (Memo3->text() == kCapital) {
        // The praise must come before award(): at the last token award() returns only once the
        // champion dialog is closed, and championReset() may by then have hidden the labels for a
        // new series.
        showPraise();
        // After the champion dialog the panels are left alone, since a reset has already put them
        // back in play through Memo1Change().
        if (award() == Award::counted) {
            Image2->setEnabled(false);
            Panel3->setEnabled(false);
            Panel4->hide();
        }
    } else {
        showMascot(QStringLiteral("Mnon.bmp"));
        Label7->hide();
        wrongAnswer();
    }
}

void TForm1::Panel4Click()
{
    if (Memo1->text().isEmpty())
        return;
    if (Memo3->text() == kSmall) {
        showPraise();
        if (award() == Award::counted) {
            Image2->setEnabled(false);
            Panel4->setEnabled(false);
            Panel3->hide();
        }
    } else {
        // Unlike "MAJUSCULE", a wrong "MINUSCULE" leaves the reward label as it was.
        showMascot(QStringLiteral("Mnon.bmp"));
        wrongAnswer();
    }
}

void TForm1::wrongAnswer()
{
    Label6->setCaption(kBeurk);
    Label6->show();
    speech::tell(speech::Event::wrongAnswer);
    // One try for each letter: both answers stay disabled until Memo1Change() runs again.
    Panel3->setEnabled(false);
    Panel4->setEnabled(false);
}

// The answers' names are said when the pointer comes to them: a child who
// cannot read them tells the two apart by ear before choosing. An answer
// that can no longer be chosen (after a wrong one) says nothing.
void TForm1::Panel3MouseMove()
{
    Panel3->setBevelOuter(tk::Bevel::Raised);
    if (Panel3->isEnabled())
        speech::pointAt(speech::Event::answerCapital);
}

void TForm1::Panel4MouseMove()
{
    Panel4->setBevelOuter(tk::Bevel::Raised);
    if (Panel4->isEnabled())
        speech::pointAt(speech::Event::answerSmall);
}

void TForm1::SpeedButton1Click()
{
    // A draw of 26, for example, first writes "26", which passes neither letter test, then "A",
    // which puts "J" in Memo3.
    drawLetterInto(Memo1);
    Image2->setEnabled(true);
}
