// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/TypedAnswerFrame.h"

#include "toolkit/Colours.h"

namespace {

tk::Memo* makeBox(QWidget* parent, const char* name, const QRect& geometry, int pixels)
{
    auto* box = new tk::Memo(parent, QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setFontPixels(tk::face::times, pixels);
    return box;
}

// The palette is copied and only its Text role changed, so the box keeps its other colours.
void setTextColour(tk::Memo* box, const QColor& colour)
{
    QPalette colours = box->palette();
    colours.setColor(QPalette::Text, colour);
    box->setPalette(colours);
}

// The box stays usable from code, which is how Memo3 holds the expected answer, but keyboard focus
// can't reach it.
void makeHidden(tk::Memo* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->hide();
}
} // namespace

// The derived windows supply the layout, Button2's handler and the texts of Memo1 and Memo3; the
// answer's filtering and checking are wired here for both.
TypedAnswerFrame::TypedAnswerFrame(const QString& instanceName, FrameLayout frame,
                                   TypedAnswerLayout own)
    : ExerciseFrame(instanceName, std::move(frame)), m_spaceTyped(own.spaceTyped)
{
    Memo1 = makeBox(content(), "Memo1", own.shownBox, own.boxPixels);
    setTextColour(Memo1, tk::colourOf(tk::ColourRole::shownText));
    Memo1->setReadOnly(true);
    Memo1->setToolTip(own.shownHint);
    tk::nameAfterText(Memo1, own.shownName);

    Memo2 = makeBox(content(), "Memo2", own.answerBox, own.boxPixels);
    setTextColour(Memo2, tk::colourOf(tk::ColourRole::answerText));
    Memo2->setMaxLength(own.answerLength);
    Memo2->setToolTip(QStringLiteral("Ta réponse"));
    Memo2->setAccessibleName(QStringLiteral("Ta réponse"));
    Memo2->onKeyPress = [this](QChar& key) { Memo2KeyPress(key); };
    Memo2->onChange = [this] { Memo2Change(); };

    Memo3 = makeBox(content(), "Memo3", own.expectedBox, own.boxPixels);
    makeHidden(Memo3);
    Memo5 = new tk::Memo(content(), QStringLiteral("Memo5"));
    Memo5->setGeometry(own.spareBox);
    makeHidden(Memo5);

    Label8 = makeLabel("Label8", QStringLiteral("Vérifier ta réponse --->"), QPoint(72, 352), 16,
                       tk::colourOf(tk::ColourRole::hintText));

    Button2 = new tk::Button(content(), QStringLiteral("Button2"), own.newCaption);
    Button2->setGeometry(472, 136, 193, 25);
    Button2->setFont(tk::pixelFont(tk::face::comic, 16, true));
    Button2->setToolTip(QStringLiteral("C'est l'ordinateur qui décide"));
    Button2->setCursor(Qt::PointingHandCursor);

    Button1 = new tk::Button(content(), QStringLiteral("Button1"), QStringLiteral("Button1"));
    Button1->setGeometry(576, 392, 73, 25);
    Button1->hide();
    Button1->onClick = [this] { Button1Click(); };
    makeMascotTheCheck([this] { Button1Click(); });

    setStyleBoxes({Memo1, Memo2});
    // The same flag goes to keepLetters in Memo2KeyPress, so both follow one rule on spaces.
    useLetterKeyboard({Memo2}, m_spaceTyped);
    // The window opens with the focus on the word or the sentence.
    Memo1->setFocus();
}

void TypedAnswerFrame::activationOwnSteps()
{
    Label8->hide();
}

// The filter comes first and works on the key by reference, so the echo gets the key as the filter
// left it.
void TypedAnswerFrame::Memo2KeyPress(QChar& key)
{
    keepLetters(key, m_spaceTyped);
    typedEcho.keyLetThrough(key, Memo2->text());
}

// Clearing the box from code can also bring this about, so a caller that wants Label8 hidden must
// hide it after emptying Memo2, as TForm1111::Button2Click does.
void TypedAnswerFrame::Memo2Change()
{
    typedEcho.textChanged(Memo2->text());
    showMascot(QStringLiteral("Mon.bmp"));
    Label6->hide();
    Label7->hide();
    // Undoes the disabling done by a counted answer in Button1Click; without it the next answer
    // would find Image2 still disabled.
    Image2->setEnabled(true);
    Label8->show();
}

void TypedAnswerFrame::Button1Click()
{
    // With no task drawn, Memo2 and Memo3 may both be empty and would compare equal, earning
    // praise for nothing.
    if (Memo2->text().isEmpty() || Memo1->text().isEmpty())
        return;
    // The comparison is exact, case included: for the word "maison" Memo3 holds "MAISON", and
    // "Maison" is wrong.
    if (Memo2->text() == Memo3->text()) {
        showPraise();
        // The right answer stays locked until a new task makes the box writable again.
        Memo2->setReadOnly(true);
        // Only a counted award disables Image2 and hides the prompt; after any other result both
        // stay as they were.
        if (award() == Award::counted) {
            Image2->setEnabled(false);
            Label8->hide();
        }
    } else {
        // Memo2 stays writable here, so the pupil can correct the answer, and the first change
        // removes this verdict through Memo2Change.
        showMascot(QStringLiteral("Mnon.bmp"));
        Label7->hide();
        Label6->setCaption(QStringLiteral("    Beurkkk...."));
        Label6->show();
        speech::tell(speech::Event::wrongTypedAnswer);
    }
}
