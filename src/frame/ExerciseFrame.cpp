// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/ExerciseFrame.h"

#include "format/DataPlaces.h"
#include "format/Text.h"
#include "speech/Phrases.h"
#include "toolkit/Colours.h"

#include "toolkit/Image.h"
#include "toolkit/StoredPictures.h"
#include "toolkit/Zoom.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <memory>

// Builds and runs what the exercise windows share: background, mascot, stars, letter styles,
// on-screen keyboard and voice. The score lives in Memo4 as a row of "1"s: award() lengthens it,
// Memo4Change shows the matching star, and championReset empties it for a new series. FormActivate
// puts the shared parts back to their opening state at each activation. Windows register their
// boxes, panels and steps through setters; the handlers use those pointers later, so the widgets
// must live as long as the frame.
const QString ExerciseFrame::bookFace = tk::face::times;
const QString ExerciseFrame::grandfatherFace = tk::face::cotillion;
// The place without a space bar. Its lower edge, 342 + 128 = 470, stays just above the stars,
// which start at 472; useLetterKeyboard makes room for another row by raising the top edge alone.
const QRect ExerciseFrame::keyboardPlace(446, 342, 352, 128);

namespace {

// The score in unary: three tokens are "111" and none is the empty string, so scores are compared
// and stored as plain text.
QString tallyOf(int length)
{
    return QString(length, QLatin1Char('1'));
}

// The voice's item for the tokens won: how many, out of the row.
QString tokensOf(int won)
{
    return QStringLiteral("%1/%2").arg(won).arg(kTokens);
}

// What a window hands the frame; a null pointer is a slip in the window's
// code, stopped at its construction.
template <class T> QList<T*> registered(const char* what, const QList<T*>& widgets)
{
    for (T* widget : widgets)
        if (!widget)
            qFatal("a null pointer among the %s", what);
    // The list comes back as it was, so a setter can check and store it in one expression.
    return widgets;
}
// A braced or initializer list does not convert to QList<T*> while T is being deduced; this
// overload deduces T first and then builds the list.
template <class T> QList<T*> registered(const char* what, std::initializer_list<T*> widgets)
{
    return registered(what, QList<T*>(widgets));
}
} // namespace

namespace {
// The background picture of the four windows, held by the application.
class SharedBackground : public QObject {
public:
    QPixmap picture;
    // The margins the picture was made for, kept so that a request that fits within them needs no
    // new picture.
    QSize around;
};
} // namespace

// Returns a picture that covers at least the margins asked for. If (100, 0) is held and (60, 40)
// is asked, the picture is made again for (100, 40); a later request for (50, 40) gets that same
// one.
QPixmap exerciseBackground(QSize around)
{
    // Decoded the first time an exercise window is shown, not at start-up,
    // and shared by the four windows from then on; the four windows fill the
    // same work area, so the first one's margins serve all of them.
    static QPointer<SharedBackground> shared;
    // The scene reaches only as far left and above the layout as kSceneRect's negative origin, so
    // larger margins are cut to that, and negative ones become 0.
    around = around.boundedTo(QSize(-tk::kSceneRect.left(), -tk::kSceneRect.top()))
                 .expandedTo(QSize(0, 0));
    if (!shared) {
        shared = new SharedBackground;
        // A pixmap must not outlive the application. As its child the holder is destroyed with it,
        // and the QPointer then reads null instead of dangling.
        shared->setParent(qApp);
    } else if (shared->around.expandedTo(around) == shared->around) {
        return shared->picture;
    }
    shared->around = shared->around.isValid() ? shared->around.expandedTo(around) : around;
    shared->picture = tk::backgroundPicture(shared->around);
    return shared->picture;
}

void ExerciseFrame::paintEvent(QPaintEvent* event)
{
    tk::Form::paintEvent(event);
    // Zoomed, the window is larger than its layout: the background picture
    // goes on over the margins around it, so that no bare strip shows.
    if (!tk::isZoomed() || Image1->picture().isNull())
        return;
    QPainter painter(this);
    // The picture's origin is converted to the window's coordinates, so that the margins join the
    // layout's picture without a step.
    tk::paintContinued(painter, rect(), Image1->picture(),
                       Image1->mapTo(this, Image1->pictureOrigin()));
}

void ExerciseFrame::showEvent(QShowEvent* event)
{
    takeBackground();
    tk::Form::showEvent(event);
}

void ExerciseFrame::resizeEvent(QResizeEvent* event)
{
    tk::Form::resizeEvent(event);
    // A hidden window leaves this to showEvent, so resizing it during construction does not load
    // the picture early.
    if (isVisible())
        takeBackground();
}

void ExerciseFrame::takeBackground()
{
    // The margins of a zoomed window show the scene around the layout's
    // picture, as far as the farther edge of the window on each axis.
    QSize around(0, 0);
    if (tk::isZoomed()) {
        const QPoint at = Image1->mapTo(this, QPoint(0, 0));
        // One value serves both sides of an axis, hence the larger: in a window 1000 wide with an
        // 800 wide Image1 at x = 80, the margins are 80 and 120, and 120 is asked for.
        around = QSize(std::max(at.x(), width() - at.x() - Image1->width()),
                       std::max(at.y(), height() - at.y() - Image1->height()));
    }
    const QPixmap background = exerciseBackground(around);
    // Copies of one pixmap share their cache key, so a resize that leaves the picture unchanged
    // does not set it again.
    if (Image1->picture().cacheKey() != background.cacheKey())
        Image1->setPicture(background);
}

ExerciseFrame::ExerciseFrame(const QString& instanceName, FrameLayout layout)
    : tk::Form(instanceName, QStringLiteral("Grandipeti")), m_layout(std::move(layout))
{
    setNoBorderIcons();
    setFont(tk::pixelFont(tk::face::sans, 11));
    // Laid out over the desktop's work area; the widgets keep their places.
    fillWorkArea();
    // Set before any widget is made, because the widgets below are placed in content() with
    // coordinates of this layout size.
    setCentredContent(tk::kLayoutSize);

    Image1 = new tk::Image(content(), QStringLiteral("Image1"));
    Image1->setGeometry(0, -16, 800, 600);
    Image1->setCentred(true);
    Image1->setAccessibleName(QStringLiteral("Paysage : des chats dans une prairie au soleil"));
    Image1->onMouseMove = [this] { Image1MouseMove(); };

    Panel2 = new tk::Panel(content(), QStringLiteral("Panel2"));
    Panel2->setGeometry(m_layout.titleBand);
    Panel2->setColours(tk::colourOf(tk::ColourRole::labelGround));
    Panel2->setBevelOuter(tk::Bevel::Raised);
    Label1 = new tk::Label(Panel2, QStringLiteral("Label1"), QStringLiteral("Grandipeti"));
    Label1->setFontSpec(tk::pixelFont(tk::face::comic, 35, true));
    Label1->setColours(tk::colourOf(tk::ColourRole::headingText),
                       tk::colourOf(tk::ColourRole::labelGround));
    Label1->move(m_layout.headingAt);

    Panel1 = new tk::Panel(content(), QStringLiteral("Panel1"));
    Panel1->setGeometry(248, 320, 81, 65);
    Panel1->setColours(tk::colourOf(tk::ColourRole::labelGround));
    Panel1->setBevelOuter(tk::Bevel::None);
    Panel1->setBorderWidth(1);
    Image2 = new tk::Image(Panel1, QStringLiteral("Image2"));
    // Inset by one pixel on every side of the 81 by 65 panel, which leaves the panel's border
    // uncovered.
    Image2->setGeometry(1, 1, 79, 63);
    Image2->setCentred(true);
    Image2->setPicture(tk::mascotPicture());
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setToolTip(m_layout.mascotHint);
    // The mascot's name where it only shows; a window whose mascot checks
    // the answer names it after what its click does.
    Image2->setAccessibleName(QStringLiteral("Grandipeti"));
    Image2->onMouseMove = [this] { Image2MouseMove(); };

    // Written out because the steps are uneven: 48 pixels between the first stars, then 46, 46 and
    // 44.
    const std::array<int, kTokens> starLefts{144, 192, 240, 288, 336, 382, 428, 472};
    for (std::size_t i = 0; i < m_stars.size(); ++i)
        m_stars[i] = makeStar(int(i) + 3, starLefts[i]);
    // The named members point to the same widgets as m_stars, shifted by three: m_stars[0] is
    // Image3 and m_stars[7] is Image10.
    Image3 = m_stars[0];
    Image4 = m_stars[1];
    Image5 = m_stars[2];
    Image6 = m_stars[3];
    Image7 = m_stars[4];
    Image8 = m_stars[5];
    Image9 = m_stars[6];
    Image10 = m_stars[7];

    Label6 = new tk::Label(content(), QStringLiteral("Label6"),
                           QStringLiteral("Bravo...Bonne réponse !"));
    Label6->setFontSpec(tk::pixelFont(tk::face::comic, 19));
    Label6->setColours(tk::colourOf(tk::ColourRole::praiseText),
                       tk::colourOf(tk::ColourRole::labelGround));
    Label6->move(m_layout.feedbackAt);
    Label6->hide();

    Label7 = new tk::Label(content(), QStringLiteral("Label7"),
                           QStringLiteral("Tu as gagné un Grandipeti"));
    Label7->setFontSpec(tk::pixelFont(tk::face::comic, 19));
    Label7->setColours(tk::colourOf(tk::ColourRole::praiseText),
                       tk::colourOf(tk::ColourRole::labelGround));
    // Unlike Label6 it is not hidden here; FormActivate hides it at each activation.
    Label7->move(m_layout.rewardAt);
    sayOnClick(Label1);
    sayOnClick(Label6);
    sayOnClick(Label7);

    SpeedButton2 = new tk::SpeedButton(content(), QStringLiteral("SpeedButton2"),
                                       QStringLiteral("Lettres comme dans les livres"));
    SpeedButton2->setGeometry(0, 0, 268, 33);
    SpeedButton2->setToolTip(SpeedButton2->text());
    SpeedButton2->setFont(tk::pixelFont(tk::face::times, 19));
    SpeedButton2->setTextColour(tk::colourOf(tk::ColourRole::styleText));
    SpeedButton2->setCursor(Qt::PointingHandCursor);
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };

    SpeedButton3 = new tk::SpeedButton(content(), QStringLiteral("SpeedButton3"),
                                       QStringLiteral("Lettres comme Grand-père"));
    SpeedButton3->setGeometry(268, 0, 268, 33);
    SpeedButton3->setToolTip(QStringLiteral("Lettres comme grand-père (plus difficile)"));
    SpeedButton3->setFont(tk::pixelFont(tk::face::cotillion, 29));
    SpeedButton3->setTextColour(tk::colourOf(tk::ColourRole::styleText));
    SpeedButton3->setCursor(Qt::PointingHandCursor);
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    // The style in force is the button disabled: told as the choice made.
    tk::markAsChoice(SpeedButton2);
    tk::markAsChoice(SpeedButton3);
    sayWhenPointedAt(SpeedButton2, speech::Event::bookLettersButton);
    sayWhenPointedAt(SpeedButton3, speech::Event::grandpaLettersButton);

    SpeedButton4 =
        new tk::SpeedButton(content(), QStringLiteral("SpeedButton4"), QStringLiteral("Sommaire"));
    SpeedButton4->setGeometry(536, 0, 268, 33);
    SpeedButton4->setFont(tk::pixelFont(tk::face::comic, 19));
    SpeedButton4->setTextColour(palette().color(QPalette::WindowText));
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    sayWhenPointedAt(SpeedButton4, speech::Event::sommaireButton);

    // This box is the score's storage, not something the child sees: it stays hidden and takes no
    // focus, and its text changes reach the stars through Memo4Change.
    Memo4 = new tk::Memo(content(), QStringLiteral("Memo4"));
    Memo4->setGeometry(m_layout.tallyBox);
    Memo4->setReadOnly(true);
    Memo4->setFocusPolicy(Qt::NoFocus);
    Memo4->setMaxLength(kTokens);
    Memo4->hide();
    Memo4->onChange = [this] { Memo4Change(); };

    // Defaults only: setFlattenedPanels and setSommaireCloses replace these lists rather than add
    // to them, so a window that calls them must name Panel1, or itself, again to keep it.
    m_flattenedPanels = {Panel1};
    m_sommaireCloses = {this};

    onActivate = [this] { FormActivate(); };
}

// The number is that of the widget's name, not of the token: Image3 is the first star, so number -
// 2 gives 1 for it and 8 for Image10.
tk::Image* ExerciseFrame::makeStar(int number, int left)
{
    auto* star = new tk::Image(content(), QStringLiteral("Image%1").arg(number));
    star->setGeometry(left, 472, 33, 33);
    star->setPicture(tk::starPicture());
    // Each star stands for one right answer of those a champion needs.
    star->setAccessibleName(speech::phrase(speech::Event::tokensWon, tokensOf(number - 2)));
    return star;
}

void ExerciseFrame::showMascot(const QString& fileName)
{
    // The paths are worked out at each call, so a picture saved in a data folder while the program
    // runs is found the next time the mascot changes.
    Image2->loadFromFile(fileName, fmt::dataFilePath(fileName), fmt::largerPicturePath(fileName));
}

void ExerciseFrame::makeMascotTheCheck(std::function<void()> check)
{
    Image2->onClick = std::move(check);
    Image2->setAccessibleName(QStringLiteral("Vérifier ta réponse"));
    // From here on Image2MouseMove also announces the check; a mascot without this flag only
    // raises its panel.
    m_mascotChecks = true;
    sayWhenTabbedTo(Image2, speech::Event::checkButton);
    setEnterControl(Image2);
}

tk::Label* ExerciseFrame::makeLabel(const char* name, const QString& caption, QPoint at, int pixels,
                                    const QColor& text)
{
    auto* label = new tk::Label(content(), QString::fromLatin1(name), caption);
    label->setFontSpec(tk::pixelFont(tk::face::comic, pixels));
    label->setColours(text, tk::colourOf(tk::ColourRole::labelGround));
    label->move(at);
    sayOnClick(label);
    return label;
}

// The caption is read at the click, so a label whose text has changed is spoken as it stands. With
// the voice off no handler is installed at all, so the voice must be switched on before the
// windows are built. The same holds for the other helpers here that test isOn().
void sayOnClick(tk::Label* label)
{
    if (speech::isOn())
        label->onClick = [label] { speech::tell(speech::Event::textAgain, label->caption()); };
}

void sayOnClick(tk::Memo* box, speech::Event event, tk::Memo* answerBox)
{
    if (!speech::isOn())
        return;
    box->onClick = [box, event, answerBox] {
        speech::tell(event, box->text());
        // Clicking the box may take the focus; giving it back lets the child go on typing the
        // answer. A null answerBox leaves the focus alone.
        if (answerBox)
            answerBox->setFocus(Qt::OtherFocusReason);
    };
}

// Each click says the next piece. For "Le chat dort" the clicks give the whole sentence, "Le",
// "chat", "dort", then the whole again; a changed text also starts from the whole.
void readWordByWordOnClick(tk::Memo* box, speech::Event whole, tk::Memo* answerBox)
{
    if (!speech::isOn())
        return;
    struct Reading {
        QString text;        // the text being read
        qsizetype next = -1; // the word the next click says; -1: the whole
    };
    // Shared, so that copies of the handler keep one common position in the sentence.
    auto reading = std::make_shared<Reading>();
    box->onClick = [box, whole, answerBox, reading] {
        const QString text = box->text().trimmed();
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // An empty text has no words: the first click tells the whole, and the next one finds 0 >=
        // 0 and starts over, so words.at is not reached.
        if (text != reading->text || reading->next >= words.size()) {
            reading->text = text;
            reading->next = -1;
        }
        if (reading->next < 0)
            speech::tell(whole, text);
        else
            speech::tell(speech::Event::wordOfSentence, words.at(reading->next));
        ++reading->next;
        if (answerBox)
            answerBox->setFocus(Qt::OtherFocusReason);
    };
}

// First half of the echo: the key and the text before it are only noted. textChanged speaks once
// the text shows that the key took effect, so a letter refused by a full box stays silent.
void TypedEcho::keyLetThrough(QChar typed, const QString& before)
{
    m_typed = typed;
    m_before = before;
}

void TypedEcho::textChanged(const QString& now)
{
    // Taken and cleared before any test, so a key is echoed at most once and a later write by the
    // program is not mistaken for typing.
    const QChar typed = m_typed;
    m_typed = QChar();
    if (typed.isNull() || typed == QChar(tk::Memo::kNoInsert))
        return;
    // The key's own change: one character more, or fewer for the erasing.
    const bool erased = typed == QChar(8) && now.size() < m_before.size();
    const bool added = typed != QChar(8) && now.size() == m_before.size() + 1;
    if (erased || added)
        speech::tell(speech::Event::letterTyped, QString(typed));
}

void sayWhenTabbedTo(tk::ClickArea* area, speech::Event event)
{
    if (speech::isOn())
        area->onTabbedTo = [event] { speech::pointAt(event); };
}

// Filters the key in place. Backspace (8) must pass or the child could not erase; accented letters
// such as "é" are refused because only ASCII letters count. The kNoInsert put in place of a
// refused key is also what TypedEcho passes over.
void ExerciseFrame::keepLetters(QChar& key, bool spaceToo)
{
    const bool allowed =
        key == QChar(8) || fmt::isAsciiLetter(key) || (spaceToo && key == QLatin1Char(' '));
    if (!allowed)
        key = QChar(tk::Memo::kNoInsert);
}

void ExerciseFrame::showPraise()
{
    // Set at each call, so the praise does not depend on what the label showed before.
    Label6->setCaption(QStringLiteral("Bravo...Bonne réponse !"));
    Label6->show();
    Label7->show();
    speech::tell(speech::Event::rightAnswer);
    showMascot(QStringLiteral("Moui.bmp"));
}

Award ExerciseFrame::award()
{
    // Tested before the loop: after it, the step from six tokens to seven would match here too and
    // win the eighth in the same call.
    if (Memo4->text() == tallyOf(kTokens - 1)) {
        // Written before the dialog opens, so the last star is already showing behind it.
        Memo4->setText(tallyOf(kTokens));
        showChampionDialog();
        return Award::champion;
    }
    // From the longest value down: a step makes the tally longer than every
    // value tested after it, so exactly one step happens.
    for (int length = kTokens - 2; length >= 0; --length)
        if (Memo4->text() == tallyOf(length)) {
            // From "11" the loop passes 6 to 3 without a match, writes "111" at 2, and then
            // neither 1 nor 0 matches. A tally that is already full matches nothing and stays as
            // it is.
            Memo4->setText(tallyOf(length + 1));
            speech::tell(speech::Event::tokensWon, tokensOf(length + 1));
        }
    return Award::counted;
}

void ExerciseFrame::championReset()
{
    showMascot(QStringLiteral("Mon.bmp"));
    Label7->hide();
    for (tk::Label* label : m_newSeries.hiddenFirst)
        label->hide();
    for (tk::Memo* box : m_newSeries.emptied)
        box->setText(QString());
    // Hidden after the boxes are emptied, so these labels end up hidden even if a box's change
    // handler shows one.
    for (tk::Label* label : m_newSeries.hiddenAfter)
        label->hide();
    Memo4->setText(QString());
    // Emptying the tally does not do this: Memo4Change shows stars and has no branch that hides
    // them.
    hideStars();
    if (m_newSeries.focus)
        m_newSeries.focus->setFocus();
    // The window's own step comes last, so it finds the score, stars and focus already reset and
    // can override them.
    afterChampionReset();
}

void ExerciseFrame::setNewSeries(NewSeries steps)
{
    // Checked while steps still owns the lists, before the move below. The focus widget is not
    // checked here because it may be null.
    registered("labels hidden by a new series", steps.hiddenFirst);
    registered("boxes emptied by a new series", steps.emptied);
    registered("labels hidden by a new series", steps.hiddenAfter);
    m_newSeries = std::move(steps);
}

// Shows just the star of the exact count: "111" shows m_stars[2], and the first two are there from
// the earlier steps. Writing a longer tally in one go would therefore leave the stars before it
// hidden.
void ExerciseFrame::Memo4Change()
{
    for (int length = 1; length <= kTokens; ++length)
        if (Memo4->text() == tallyOf(length))
            m_stars[std::size_t(length - 1)]->show();
}

void ExerciseFrame::hideStars()
{
    for (tk::Image* star : m_stars)
        star->hide();
}

void ExerciseFrame::setStyleBoxes(std::initializer_list<tk::Memo*> boxes)
{
    // applyLetterStyle goes through this list, so boxes registered before the first activation get
    // the book face when the window opens.
    m_styleBoxes = registered("style boxes", boxes);
    // The program writes a letter or a word into these boxes; the child's
    // typing goes on after it.
    for (tk::Memo* box : m_styleBoxes)
        box->setCaretAfterWrites(true);
}

void ExerciseFrame::useLetterKeyboard(std::initializer_list<tk::Memo*> boxes, bool spaceBar)
{
    Keyboard = new tk::LetterKeyboard(content(), QStringLiteral("Clavier"), spaceBar);
    // A space bar is one row more, above: the window that takes spaces has
    // its answer box higher up.
    Keyboard->setGeometry(
        keyboardPlace.adjusted(0, spaceBar ? -tk::LetterKeyboard::kRowPitch : 0, 0, 0));
    Keyboard->setTargets(registered("boxes the keyboard types into", boxes));
    Keyboard->showOnTouch();
    // With the keys on the screen, the voice says how they make a capital.
    Keyboard->onInView = [](bool inView) { speech::setKeysOnScreen(inView); };
    if (speech::isOn())
        for (tk::SpeedButton* key : Keyboard->keys())
            key->onPointedAt = [key] {
                // The name is read when the key is pointed at, so the voice follows a key whose
                // name has changed since it was built.
                speech::pointAt(speech::Event::keyboardKey, key->accessibleName());
            };
}

void ExerciseFrame::setFlattenedPanels(std::initializer_list<tk::Panel*> panels)
{
    m_flattenedPanels = registered("flattened panels", panels);
}

void ExerciseFrame::setSommaireCloses(std::initializer_list<tk::Form*> windows)
{
    m_sommaireCloses = registered("windows Sommaire closes", windows);
}

// The order matters: shared parts are reset first, then the window's own steps run, then the
// keyboard and letter style are set. Steps that rely on those two belong in activationAfterReset,
// and the task is told last, once the window is ready.
void ExerciseFrame::FormActivate()
{
    showMascot(QStringLiteral("Mon.bmp"));
    hideStars();
    Label7->hide();
    activationOwnSteps();
    // The keyboard is optional: it exists for windows that called useLetterKeyboard.
    if (Keyboard) {
        Keyboard->setCapitals(false);
        Keyboard->setVisible(Keyboard->shownAtOpening());
    }
    applyLetterStyle(bookFace, SpeedButton2, SpeedButton3);
    activationAfterReset();
    tellTask();
}

void ExerciseFrame::applyLetterStyle(const QString& face, tk::SpeedButton* chosen,
                                     tk::SpeedButton* other)
{
    for (tk::Memo* box : m_styleBoxes)
        box->setFontFace(face);
    // The disabled button marks the style in force and cannot be clicked again, so one of the two
    // stays enabled as the way to the other style.
    chosen->setEnabled(false);
    other->setEnabled(true);
}

void ExerciseFrame::SpeedButton2Click()
{
    applyLetterStyle(bookFace, SpeedButton2, SpeedButton3);
}

void ExerciseFrame::SpeedButton3Click()
{
    applyLetterStyle(grandfatherFace, SpeedButton3, SpeedButton2);
}

void ExerciseFrame::SpeedButton4Click()
{
    for (tk::Form* window : m_sommaireCloses)
        window->close();
}

void ExerciseFrame::Image2MouseMove()
{
    // Stays raised until the pointer moves over the background, where Image1MouseMove flattens it,
    // provided Panel1 is among the flattened panels.
    Panel1->setBevelOuter(tk::Bevel::Raised);
    if (m_mascotChecks)
        speech::pointAt(speech::Event::checkButton);
}

void ExerciseFrame::Image1MouseMove()
{
    // This runs at every movement over the background, so a panel is touched only when its bevel
    // really has to change.
    for (tk::Panel* panel : m_flattenedPanels)
        if (panel->bevelOuter() != tk::Bevel::None)
            panel->setBevelOuter(tk::Bevel::None);
    // Tells the voice that the pointer is no longer on a control, the counterpart of the pointAt
    // calls.
    speech::pointerLeft();
}
