// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/Pegra111.h"

#include "format/DataPlaces.h"
#include "format/Text.h"
#include "words/ShownBoxes.h"

#include "toolkit/Colours.h"

#include "frame/Bravo3.h"
#include "words/WordList.h"

TForm111* Form111 = nullptr;

namespace {
FrameLayout frameLayout()
{
    FrameLayout layout;
    layout.titleBand = QRect(128, 40, 553, 81);
    layout.headingAt = QPoint(80, 16);
    layout.mascotHint = QStringLiteral("Click dessus pour vérifier ta réponse");
    layout.feedbackAt = QPoint(224, 408);
    layout.rewardAt = QPoint(192, 438);
    layout.tallyBox = QRect(256, 80, 73, 33);
    return layout;
}

TypedAnswerLayout ownLayout()
{
    TypedAnswerLayout layout;
    layout.shownBox = shown::word.geometry;
    layout.answerBox = QRect(432, 232, 265, 65);
    layout.expectedBox = QRect(216, 56, 265, 65);
    layout.spareBox = QRect(440, 64, 185, 49);
    layout.boxPixels = shown::word.pixels;
    layout.answerLength = 6;
    layout.shownHint = QStringLiteral("Click sur \"Nouveau mot\"");
    layout.shownName = QStringLiteral("Mot");
    layout.newCaption = QStringLiteral("Nouveau mot");
    layout.spaceTyped = false;
    return layout;
}
} // namespace

TForm111::TForm111() : TypedAnswerFrame(QStringLiteral("Form111"), frameLayout(), ownLayout())
{
    // The word box holds one word of at most six characters.
    Memo1->setMaxLength(fmt::kWordLength);
    Memo1->onChange = [this] { Memo1Change(); };
    Label2 = makeLabel("Label2", QStringLiteral("Ta réponse "), QPoint(176, 272), 21,
                       tk::colourOf(tk::ColourRole::instructionText));
    Label3 = makeLabel("Label3", QStringLiteral("--------------->"), QPoint(288, 272), 21,
                       tk::colourOf(tk::ColourRole::instructionText));
    Button2->onClick = [this] { Button2Click(); };
    sayWhenPointedAt(Button2, speech::Event::newWordButton);
    sayOnClick(Memo1, speech::Event::wordAgain, Memo2);
    sayOnClick(Memo2, speech::Event::answerAgain);
    // A new series: the hint hidden, then the word and the expected answer
    // emptied (the word's change handler empties the answer and tells the
    // task).
    setNewSeries({{Label8}, {Memo1, Memo3}, {}, Memo1});
}

void TForm111::showChampionDialog()
{
    showChampion<TOKBottomDlg3>(speech::Event::champion);
}

void TForm111::Button2Click()
{
    Memo2->clear();
    Memo2->setReadOnly(false);
    Memo2->setFocus();
    Label6->hide();
    Label7->hide();
    showMascot(QStringLiteral("Mon.bmp"));
    // The list is read anew for each word, streamed only up to the line drawn
    // (Memo5 is not filled with it). A file that cannot be read fails here,
    // before the draw.
    WordList list(fmt::kWordListFile, fmt::dataFilePath(fmt::kWordListFile));
    // No reseeding before the draw: the one random source was seeded once at
    // start-up, and reseeding it from the clock for each word would give the
    // same word to clicks that come within one tick.
    const int n = tk::randomBelow(fmt::kWordLinesDrawn);
    const QString shownBefore = Memo1->text();
    Memo1->setFirstLine(list.line(n, Memo1->maxLength()));
    setTask();
    // A new word is told once: by the box's change, or here when the draw
    // gave the word already shown and the box did not change.
    if (Memo1->text() == shownBefore)
        tellTask();
}

void TForm111::Memo1Change()
{
    Label6->hide();
    Label7->hide();
    showMascot(QStringLiteral("Mon.bmp"));
    Memo2->setReadOnly(false);
    Memo2->clear();
    Memo3->clear();
    setTask();
    tellTask();
}

void TForm111::setTask()
{
    const QString word = Memo1->text();
    const QString capitals = fmt::upperAscii(word);
    Memo3->setText(capitals);
    if (word != capitals) {
        Label3->setCaption(QStringLiteral("en Majuscule"));
    } else {
        Memo3->setText(fmt::lowerAscii(word));
        Label3->setCaption(QStringLiteral("en Minuscule"));
    }
}

void TForm111::tellTask()
{
    speech::tell(Memo1->text().isEmpty() ? speech::Event::wordWindowOpened
                                         : speech::Event::wordToTurn,
                 Memo1->text());
}
