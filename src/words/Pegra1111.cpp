// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/Pegra1111.h"

#include "words/ShownBoxes.h"

#include "format/DataPlaces.h"

#include "frame/Bravo4.h"

TForm1111* Form1111 = nullptr;

namespace {
// Draws 1 to 39 name a record; 0 names none.
constexpr int kSentencesDrawn = fmt::kSentenceRecordsDrawn + 1;

FrameLayout frameLayout()
{
    FrameLayout layout;
    layout.titleBand = QRect(104, 48, 585, 81);
    layout.headingAt = QPoint(88, 16);
    layout.mascotHint = QStringLiteral("Click dessus pour vérifier ta réponse");
    layout.feedbackAt = QPoint(224, 408);
    layout.rewardAt = QPoint(192, 438);
    layout.tallyBox = QRect(384, 360, 225, 33);
    return layout;
}

TypedAnswerLayout ownLayout()
{
    TypedAnswerLayout layout;
    layout.shownBox = shown::sentence.geometry;
    layout.answerBox = QRect(88, 232, 609, 49);
    layout.expectedBox = QRect(40, 64, 521, 49);
    layout.spareBox = QRect(440, 296, 185, 49);
    layout.boxPixels = shown::sentence.pixels;
    layout.answerLength = 0;
    layout.shownHint = QStringLiteral("Click sur \"Nouvelle phrase\"");
    layout.shownName = QStringLiteral("Phrase");
    layout.newCaption = QStringLiteral("Nouvelle phrase");
    layout.spaceTyped = true;
    return layout;
}
} // namespace

TForm1111::TForm1111() : TypedAnswerFrame(QStringLiteral("Form1111"), frameLayout(), ownLayout())
{
    Button2->onClick = [this] { Button2Click(); };
    sayWhenPointedAt(Button2, speech::Event::newSentenceButton);
    readWordByWordOnClick(Memo1, speech::Event::sentenceAgain, Memo2);
    readWordByWordOnClick(Memo2, speech::Event::answerAgain);
    // A new series: the sentence, the answer and the corrected sentence
    // emptied, then the praise and the hint hidden after them (emptying the
    // answer shows the hint).
    setNewSeries({{}, {Memo1, Memo2, Memo3}, {Label6, Label8}, Memo1});
}

void TForm1111::showChampionDialog()
{
    showChampion<TOKBottomDlg4>(speech::Event::bigChampion);
}

// The boxes emptied from code say nothing: what to do next is told here.
void TForm1111::afterChampionReset()
{
    tellTask();
}

void TForm1111::activationAfterReset()
{
    Memo1->clear();
    Memo3->clear();
    // A file that cannot be opened leaves the boxes empty and reports nothing; a
    // short one stops the activation with its error before anything is shown.
    if (m_sentences.load(fmt::dataFilePath(fmt::kSentenceFile)))
        showSentenceRecord(1);
}

void TForm1111::showSentenceRecord(int n)
{
    const SentenceRecord& record = m_sentences.record(n);
    Memo1->setText(record.sentence);
    Memo3->setText(record.corrected);
}

void TForm1111::Button2Click()
{
    for (;;) {
        Memo1->clear();
        Memo2->clear();
        Memo2->setReadOnly(false);
        Memo3->clear();
        Label6->hide();
        Label7->hide();
        Label8->hide();
        showMascot(QStringLiteral("Mon.bmp"));
        checkSentenceFile(fmt::dataFilePath(fmt::kSentenceFile));
        // No reseeding before the draw, as for the word list's: the one
        // random source was seeded once at start-up.
        const int n = tk::randomBelow(kSentencesDrawn);
        if (n >= 1)
            showSentenceRecord(n);
        Memo2->setFocus();
        // The draw 0, an empty record or one past the file's last one shows
        // nothing: draw again, but only while some record that can come up
        // holds a text, so a table without any ends with empty boxes.
        const bool shown = !Memo1->text().isEmpty() || !Memo3->text().isEmpty();
        if (shown || !m_sentences.anyText(1, kSentencesDrawn - 1)) {
            tellTask();
            return;
        }
    }
}

void TForm1111::tellTask()
{
    speech::tell(Memo1->text().isEmpty() ? speech::Event::sentenceWindowOpened
                                         : speech::Event::sentenceToCorrect,
                 Memo1->text());
}
