// SPDX-License-Identifier: GPL-3.0-or-later
#include "letters/Pegra11.h"

#include "format/Text.h"
#include "toolkit/Colours.h"

#include "frame/Bravo2.h"
#include "letters/LetterDraw.h"

// Runs the exercise where a child answers a letter with the same letter in the other case. Memo1
// takes the letter, typed or drawn; Memo1Change() puts the opposite case in Memo3, names the case
// asked in Label3 and empties Memo2 for the answer. The mascot leads to Button1Click(), which
// compares Memo2 with Memo3, then praises and awards or shows the wrong-answer feedback. A wrong
// answer leaves the mascot enabled, so the child can correct Memo2 and check again.
TForm2* Form2 = nullptr;

namespace {
const QString kBeurk = QStringLiteral("         Beurkkk....");

FrameLayout form2Layout()
{
    FrameLayout layout;
    layout.titleBand = QRect(128, 48, 553, 81);
    layout.headingAt = QPoint(88, 16);
    layout.mascotHint = QStringLiteral("Click dessus pour vérifier ta réponse");
    layout.feedbackAt = QPoint(192, 392);
    layout.rewardAt = QPoint(160, 414);
    layout.tallyBox = QRect(304, 136, 73, 33);
    return layout;
}

} // namespace

TForm2::TForm2() : ExerciseFrame(QStringLiteral("Form2"), form2Layout())
{
    Memo1 = makeLetterBox(content(), "Memo1", 172, tk::colourOf(tk::ColourRole::shownText),
                          QStringLiteral("Lettre"));
    tk::nameAfterText(Memo1, QStringLiteral("Lettre"));
    Memo1->onKeyPress = [this](QChar& key) { Memo1KeyPress(key); };
    Memo1->onChange = [this] { Memo1Change(); };

    Memo2 = makeLetterBox(content(), "Memo2", 256, tk::colourOf(tk::ColourRole::answerText),
                          QStringLiteral("Ta réponse"));
    Memo2->onKeyPress = [this](QChar& key) { Memo2KeyPress(key); };
    Memo2->onChange = [this] { Memo2Change(); };

    Memo3 = makeExpectedAnswerBox(content());

    Label4 = makeLabel("Label4", QStringLiteral("Quelle est la"), QPoint(202, 216), 19,
                       tk::colourOf(tk::ColourRole::instructionText));
    Label3 = makeLabel("Label3", QStringLiteral("majuscule"), QPoint(320, 216), 19,
                       tk::colourOf(tk::ColourRole::instructionText));
    Label2 = makeLabel("Label2", QStringLiteral("de cette lettre ?"), QPoint(416, 216), 19,
                       tk::colourOf(tk::ColourRole::instructionText));
    Label5 = makeLabel("Label5", QStringLiteral("Ta réponse :"), QPoint(440, 296), 19,
                       tk::colourOf(tk::ColourRole::instructionText));
    Label8 = makeLabel("Label8", QStringLiteral("Vérifier ta réponse"), QPoint(218, 288), 16,
                       tk::colourOf(tk::ColourRole::hintText));

    // Never shown: the check is reached through the mascot.
    Button1 = new tk::Button(content(), QStringLiteral("Button1"), QStringLiteral("Button1"));
    Button1->setGeometry(576, 392, 73, 25);
    Button1->hide();
    Button1->onClick = [this] { Button1Click(); };
    makeMascotTheCheck([this] { Button1Click(); });

    SpeedButton1 = makeDrawButton(content());
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    sayWhenPointedAt(SpeedButton1, speech::Event::drawButton);

    sayOnClick(Memo1, speech::Event::letterWithCaseAgain, Memo2);
    sayOnClick(Memo2, speech::Event::answerAgain);

    setStyleBoxes({Memo1, Memo2});
    // The keys type the answer, or the child's own letter once the caret is
    // in the letter box.
    useLetterKeyboard({Memo2, Memo1});
    // A new series: the hint hidden, then the letter and the expected answer
    // emptied.
    setNewSeries({{Label8}, {Memo1, Memo3}, {}, Memo1});
    Memo1->setFocus();
}

void TForm2::activationOwnSteps()
{
    Label8->hide();
    // The middle word of the question stays blank until Memo1Change() meets a single letter and
    // knows which case to ask for.
    Label3->setCaption(QString());
}

void TForm2::showChampionDialog()
{
    showChampion<TOKBottomDlg2>(speech::Event::champion);
}

void TForm2::Memo1KeyPress(QChar& key)
{
    keepLetters(key);
    Label8->show();
}

void TForm2::Memo2KeyPress(QChar& key)
{
    // The filter must run first: it changes the key in place, so the echo gets character 15 for a
    // refused key. Memo2Change() later gives the echo the new text.
    keepLetters(key);
    typedEcho.keyLetThrough(key, Memo2->text());
}

void TForm2::Memo1Change()
{
    showMascot(QStringLiteral("Mon.bmp"));
    // "B" puts "b" in Memo3 and asks for the "minuscule"; the test further down does the reverse
    // for "b". The number a draw writes first passes neither test, so both wait for the letter.
    if (isOneLetter(Memo1->text(), fmt::isAsciiUpper)) {
        Memo3->setText(fmt::lowerAscii(Memo1->text()));
        Label3->setCaption(QStringLiteral("minuscule"));
    }
    if (Memo1->text().isEmpty() && Memo2->text().isEmpty())
        Image2->setEnabled(true);
    Memo1->setFocus();
    // Memo1KeyPress() has shown Label8 for the backspace too, so a box it empties must hide it
    // again here.
    if (Memo1->text().isEmpty())
        Label8->hide();
    if (isOneLetter(Memo1->text(), fmt::isAsciiLower)) {
        Memo3->setText(fmt::upperAscii(Memo1->text()));
        Label3->setCaption(QStringLiteral("majuscule"));
    }
    // The old answer belongs to the previous letter. Emptying it here also serves a new series,
    // whose list names Memo1 but not Memo2.
    Memo2->setText(QString());
    Label6->hide();
    Label7->hide();
    tellTask();
}

void TForm2::tellTask()
{
    speech::tell(Memo1->text().isEmpty() ? speech::Event::caseWindowOpened
                                         : speech::Event::letterToTurn,
                 Memo1->text());
}

void TForm2::Memo2Change()
{
    typedEcho.textChanged(Memo2->text());
    showMascot(QStringLiteral("Mon.bmp"));
    Label6->hide();
    Label7->hide();
}

void TForm2::Button1Click()
{
    if (Memo2->text().isEmpty() || Memo3->text().isEmpty())
        return;
    // The match is exact, case included: with "b" in Memo1, Memo3 holds "B", and a "b" typed in
    // Memo2 is wrong.
    if (Memo3->text() == Memo2->text()) {
        showPraise();
        if (award() == Award::counted) {
            Image2->setEnabled(false);
            Label8->hide();
        }
    } else {
        showMascot(QStringLiteral("Mnon.bmp"));
        Label7->hide();
        Label6->setCaption(kBeurk);
        Label6->show();
        speech::tell(speech::Event::wrongTypedAnswer);
    }
}

void TForm2::SpeedButton1Click()
{
    drawLetterInto(Memo1);
    // A counted answer has disabled the mascot, and Memo1Change() enables it only when both boxes
    // are empty, which a draw does not bring about.
    Image2->setEnabled(true);
    Label8->show();
    Memo2->setText(QString());
    // This must follow the draw, because Memo1Change() puts the focus in Memo1 each time it runs.
    Memo2->setFocus();
}
