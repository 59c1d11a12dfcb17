// SPDX-License-Identifier: GPL-3.0-or-later
// The frame shared by the four exercise windows: background picture, title
// band, mascot box, star row, feedback and reward labels, letter style
// buttons, "Sommaire", the reward tally and the award.
//
// A window derives from ExerciseFrame, passes its FrameLayout (what differs
// between the windows) to the constructor, then builds its own widgets as
// children named as everywhere else (Memo1, Memo3, Label8, ...), and
// hands the frame, as pointers, those it drives: setStyleBoxes() and
// setFlattenedPanels(). The screen set tells each window which windows its
// "Sommaire" closes (setSommaireCloses()); by default, the window itself.
//
// Hooks for the window:
// - activationOwnSteps(): its own steps inside the activation reset, between
//   hiding Label7 and applying the book style;
// - activationAfterReset(): what follows the reset in FormActivate;
// - showChampionDialog(): shows its champion dialog modally, returning once
//   it is closed and destroyed (tk::showModalOnce<TOKBottomDlgN>()), and
//   hands the dialog championReset(), which "Recommencer" runs;
// - setNewSeries() in its constructor: what a new series empties, hides and
//   focuses in the window; afterChampionReset(): what it tells then.
//
// The operations the windows' handlers use: showMascot(file), award(),
// hideStars(), and the widgets themselves. A window whose mascot is its
// check button sets Image2->onClick itself.
#pragma once

#include "frame/Tokens.h"
#include "speech/Voice.h"
#include "toolkit/LetterKeyboard.h"
#include "toolkit/Toolkit.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>
#include <initializer_list>

// What the award answers: counted (the caller carries out its own closing
// steps) or champion (the champion dialog has been shown and closed).
enum class Award { counted, champion };

// Where the four windows differ.
struct FrameLayout {
    QRect titleBand;    // Panel2
    QPoint headingAt;   // Label1 within Panel2
    QString mascotHint; // Image2's hint
    QPoint feedbackAt;  // Label6
    QPoint rewardAt;    // Label7
    QRect tallyBox;     // Memo4
};

// With the voice on, says what typing just did to the answer box: the
// letter typed, by its name and case, or the erasing. `typed` is the key
// the box's key filter let through (character 15 for none), `before` the
// box's text before it; a write from code says nothing.
class TypedEcho {
public:
    void keyLetThrough(QChar typed, const QString& before);
    void textChanged(const QString& now);

private:
    QChar m_typed;
    QString m_before;
};

class ExerciseFrame : public tk::Form {
    Q_OBJECT
public:
    static const QString bookFace;        // "Times New Roman"
    static const QString grandfatherFace; // "Cotillion"

    // Loads a mascot picture file (bare name, current directory) into Image2,
    // read anew each time. Throws tk::Error when it cannot be read; the
    // picture then stays as it was.
    void showMascot(const QString& fileName);
    // In the windows where a typed answer is checked, the mascot is the
    // check: a click on it, or Enter where the focused control types none.
    void makeMascotTheCheck(std::function<void()> check);

    // The right-answer feedback every check begins with: the praise in
    // Label6 shown, the reward label shown, then the delighted mascot.
    void showPraise();

    // One right answer more in the tally; at the last token, the champion
    // dialog.
    Award award();

    // A new series, when "Recommencer" in the champion dialog is clicked:
    // the waiting mascot, the reward label hidden, the window's own boxes
    // and labels (setNewSeries()), the tally emptied, the stars hidden, the
    // focus given, then afterChampionReset().
    void championReset();

    // Hides the star row, from Image3 on in this order.
    void hideStars();

    // The windows "Sommaire" closes, in this order.
    void setSommaireCloses(std::initializer_list<tk::Form*> windows);

    // The frame's handlers.
    void FormActivate();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Image2MouseMove();
    void Image1MouseMove();
    void Memo4Change();

    // The frame's widgets.
    tk::Image* Image1; // background picture
    tk::Panel* Panel2; // title band
    tk::Label* Label1; // heading "Grandipeti"
    tk::Panel* Panel1; // mascot box
    tk::Image* Image2; // mascot
    tk::Image* Image3; // star row: Image3 to Image10, one for each token
    tk::Image* Image4;
    tk::Image* Image5;
    tk::Image* Image6;
    tk::Image* Image7;
    tk::Image* Image8;
    tk::Image* Image9;
    tk::Image* Image10;
    tk::Label* Label6; // feedback label
    tk::Label* Label7; // reward label
    tk::SpeedButton* SpeedButton2;
    tk::SpeedButton* SpeedButton3;
    tk::SpeedButton* SpeedButton4;
    tk::Memo* Memo4; // reward tally
    // The on-screen letter keyboard of the windows where an answer is typed;
    // none in the others.
    tk::LetterKeyboard* Keyboard = nullptr;

    // Where the keyboard lies in the layout: at the bottom right, above the
    // star row and right of the feedback labels, clear of every control and
    // text of the three windows that type.
    static const QRect keyboardPlace;

    // The star row, Image3 first.
    const std::array<tk::Image*, kTokens>& stars() const { return m_stars; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    ExerciseFrame(const QString& instanceName, FrameLayout layout);

    // A label of the window's own, opaque on black like the frame's, in
    // Comic Sans MS of the given height.
    tk::Label* makeLabel(const char* name, const QString& caption, QPoint at, int pixels,
                         const QColor& text);
    // The answer boxes' key filter: backspace and the letters "A" to "Z" and
    // "a" to "z" (and the space where asked) go through; any other key
    // becomes character 15, which the box does not insert.
    static void keepLetters(QChar& key, bool spaceToo = false);

    // The window's boxes that follow the letter style, in order.
    void setStyleBoxes(std::initializer_list<tk::Memo*> boxes);
    // An on-screen keyboard that types into the first of these boxes, or
    // into the one of them the child last put the caret in. It shows at
    // every opening where the teacher asks for it, and once a finger has
    // touched the window. With a space bar where the boxes take
    // spaces.
    void useLetterKeyboard(std::initializer_list<tk::Memo*> boxes, bool spaceBar = false);
    // The panels whose bevel Image1MouseMove lowers, in order; the frame's
    // Panel1 alone until the window says otherwise.
    void setFlattenedPanels(std::initializer_list<tk::Panel*> panels);

    // What typing into the window's answer box is heard as.
    TypedEcho typedEcho;

    virtual void activationOwnSteps() {}
    virtual void activationAfterReset() {}
    // What a new series does in the window, in this order: the labels of
    // hiddenFirst hidden, the boxes of emptied emptied (each box's change
    // handler runs, and may show a label again), the labels of hiddenAfter
    // hidden; once the tally and the stars are reset, the focus goes to
    // focus.
    struct NewSeries {
        QList<tk::Label*> hiddenFirst;
        QList<tk::Memo*> emptied;
        QList<tk::Label*> hiddenAfter;
        tk::Memo* focus = nullptr;
    };
    void setNewSeries(NewSeries steps);
    // What the window tells once a new series has begun.
    virtual void afterChampionReset() {}
    // Tells the voice what the window asks, with its item; the last step of
    // the activation.
    virtual void tellTask() {}
    virtual void showChampionDialog() = 0;
    // What showChampionDialog() does in each window: the champion's words
    // said, then the window's champion dialog shown modally and destroyed
    // once closed, championReset() handed to it for "Recommencer".
    template <class Dialog> void showChampion(speech::Event words)
    {
        speech::tell(words);
        tk::showModalOnce<Dialog>([this] { championReset(); });
    }

private:
    // Gives Image1 the background with as much of the scene around the
    // layout's picture as the window's margins show.
    void takeBackground();
    void applyLetterStyle(const QString& face, tk::SpeedButton* chosen, tk::SpeedButton* other);
    tk::Image* makeStar(int number, int left);

    FrameLayout m_layout;
    std::array<tk::Image*, kTokens> m_stars;
    QList<tk::Memo*> m_styleBoxes;
    QList<tk::Panel*> m_flattenedPanels;
    NewSeries m_newSeries;
    QList<tk::Form*> m_sommaireCloses;
    bool m_mascotChecks = false;
};

// With the voice on, a click on the label or box says its text again (a
// box's as the event says it); with the voice off the widget is left
// untouched. For every window that shows text to a child. A box that is only
// there to be heard again hands the keyboard focus back to the answer box
// (answerBox), where the child types.
void sayOnClick(tk::Label* label);
void sayOnClick(tk::Memo* box, speech::Event event, tk::Memo* answerBox = nullptr);
// With the voice on, a click on a box that holds a sentence says it whole,
// and each click after that one word of it spelled letter by letter with the
// letters' cases, then the whole again; a new text starts from the whole.
void readWordByWordOnClick(tk::Memo* box, speech::Event whole, tk::Memo* answerBox = nullptr);
// With the voice on, Tab or Shift+Tab bringing the focus to a panel or a
// picture says what the event names, as the pointer coming to it does.
void sayWhenTabbedTo(tk::ClickArea* area, speech::Event event);

// With the voice on, the pointer coming to rest on the button, or Tab
// bringing the focus to it, says what the event names, once until
// the pointer leaves for the bare surface; with the voice off the button is
// left untouched.
template <class Button> void sayWhenPointedAt(Button* button, speech::Event event)
{
    if (speech::isOn())
        button->onPointedAt = [event] { speech::pointAt(event); };
}

// The background picture of the exercise windows, decoded once for the
// whole program and shared by the four windows: the layout's picture with at
// least `around` more of the scene on each side across and down
// (tk::backgroundPicture()), decoded anew only for a window that needs more
// of it than the picture holds. Empty when the program carries none or it is
// damaged.
QPixmap exerciseBackground(QSize around = QSize(0, 0));
