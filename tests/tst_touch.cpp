// SPDX-License-Identifier: GPL-3.0-or-later
// The windows under a finger, on a touchscreen or an interactive whiteboard:
// a tap does what the pointer's coming and a click do, each once, whether
// Qt sends a move ahead of the finger's press (the finger comes from away)
// or not (it lands where Qt's pointer already rests); a long press is one
// click at most, and opens no menu.
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "support/RecordingVoice.h"
#include "support/ScreenSetFixture.h"
#include "support/SentenceRecords.h"
#include "toolkit/LetterKeyboard.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"
#include "words/TypedAnswerFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace testing;

namespace {

// How the finger, or a mouse user's pointer, comes to the control: from off
// the window (Qt sends a move ahead of a touch's press), or onto the spot
// where Qt's pointer already rests though no move brought it over the
// control (Qt sends no move ahead of the press).
enum class Approach { fromAway, pointerThere };
enum class Input { mouse, touch };

Approach approachOf(bool pointerThere)
{
    return pointerThere ? Approach::pointerThere : Approach::fromAway;
}

QPointingDevice* touchscreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// Where a control is pressed, in its own coordinates: at its centre, or
// near its top-left corner where a child covers the centre (the exit
// frame's picture; an entry on the menu's bare surface).
QPoint spotOn(const QWidget* control)
{
    const QPoint centre = control->rect().center();
    return control->childAt(centre) ? QPoint(8, 8) : centre;
}

QPoint inWindow(const QWidget* control, QPoint at)
{
    return control->mapTo(control->window(), at);
}

// Qt's pointer goes off the window, away from every control.
void pointerAway(const QWidget* control)
{
    QTest::mouseMove(control->window()->windowHandle(), QPoint(-500, -500));
}

// Qt's pointer comes to rest on the spot with no move over the control: the
// move passes through it to whatever lies below, as a window that opens
// under a finger at rest has had no move over it.
void pointerRestsOn(QWidget* control, QPoint at)
{
    control->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QTest::mouseMove(control->window()->windowHandle(), inWindow(control, at));
    control->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

// Two taps on one spot quicker than a double click make a double tap: a tap
// near the last one waits until that one is far enough behind.
void leaveTimeSinceTheLastTap(QPoint spot)
{
    static QElapsedTimer last;
    static QPoint lastSpot;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const qint64 interval = hints->mouseDoubleClickInterval();
    const bool near = (spot - lastSpot).manhattanLength() <= 2 * hints->touchDoubleTapDistance();
    if (near && last.isValid() && last.elapsed() <= interval)
        QTest::qWait(int(interval - last.elapsed()) + 1);
    last.start();
    lastSpot = spot;
}

// A finger on the spot, lifted after `hold` milliseconds; `held` looks at
// the windows while it is still down.
void tap(QWidget* control, QPoint at, int hold = 0, const std::function<void()>& held = {})
{
    QWidget* window = control->window();
    const QPoint point = inWindow(control, at);
    leaveTimeSinceTheLastTap(window->mapToGlobal(point));
    QTest::touchEvent(window, touchscreen()).press(0, point, window);
    if (hold > 0)
        QTest::qWait(hold);
    if (held)
        held();
    QTest::touchEvent(window, touchscreen()).release(0, point, window);
}

// A mouse user's click: the pointer comes onto the spot (beside it, where it
// rests on it already), then the left button.
void clickAsAMouse(QWidget* control, QPoint at, Approach approach)
{
    QWindow* window = control->window()->windowHandle();
    QPoint point = inWindow(control, at);
    if (approach == Approach::pointerThere)
        point.rx() += 1;
    QTest::mouseMove(window, point);
    QTest::mouseClick(window, Qt::LeftButton, {}, point);
}

// How often a control's click handler ran, and what the pointer's coming to
// it runs (its move handler, the buttons' pointed-at handler, the form's own
// for the bare surface).
struct Runs {
    int clicks = 0;
    int comings = 0;
    QList<int> counts() const { return {clicks, comings}; }
};

void countInto(std::function<void()>& handler, int* count)
{
    handler = [inner = handler, count] {
        ++*count;
        if (inner)
            inner();
    };
}

// Counts the control's runs from now on into runs; gives the counts one
// click is to make: its action once where it has one, its coming once where
// anything follows the pointer's moves over it.
QList<int> countRuns(QWidget* control, Runs* runs)
{
    std::function<void()>* onClick = nullptr;
    std::function<void()>* onComing = nullptr;
    if (auto* area = qobject_cast<tk::ClickArea*>(control)) {
        onClick = &area->onClick;
        onComing = &area->onMouseMove;
    } else if (auto* strip = qobject_cast<tk::SpeedButton*>(control)) {
        onClick = &strip->onClick;
        onComing = &strip->onPointedAt;
    } else if (auto* button = qobject_cast<tk::Button*>(control)) {
        onClick = &button->onClick;
        onComing = &button->onPointedAt;
    } else if (auto* box = qobject_cast<tk::Memo*>(control)) {
        onClick = &box->onClick;
    } else if (auto* label = qobject_cast<tk::Label*>(control)) {
        onClick = &label->onClick;
    } else if (auto* form = qobject_cast<tk::Form*>(control->window());
               form && control == form->content()) {
        onComing = &form->onMouseMove;
    }
    const bool acts = onClick && *onClick;
    if (acts)
        countInto(*onClick, &runs->clicks);
    if (onComing)
        countInto(*onComing, &runs->comings);
    return {acts ? 1 : 0, onComing ? 1 : 0};
}

QString stateOf(const QWidget* widget)
{
    QString state = widget->isEnabled() ? QString() : QStringLiteral(" disabled");
    if (const auto* panel = qobject_cast<const tk::Panel*>(widget))
        state += QStringLiteral(" bevel %1").arg(int(panel->bevelOuter()));
    else if (const auto* image = qobject_cast<const tk::Image*>(widget))
        state += QStringLiteral(" picture %1").arg(image->source());
    else if (const auto* box = qobject_cast<const tk::Memo*>(widget))
        state += QStringLiteral(" text %1").arg(box->text());
    else if (const auto* label = qobject_cast<const tk::Label*>(widget))
        state += QStringLiteral(" caption %1").arg(label->caption());
    else if (!qobject_cast<const QAbstractButton*>(widget))
        return QString();
    return widget->objectName() + state;
}

// Whether the widget is the on-screen keyboard or one of its keys: a finger
// brings it up where a mouse does not (tst_keyboard), and it is left out of
// what a tap and a click must both leave.
bool onScreenKeyboardOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const tk::LetterKeyboard*>(widget))
            return true;
    return false;
}

// What the child sees: the windows shown, and in each the panels' bevels,
// the pictures, the texts and which controls answer; where the keyboard
// focus is, and which window is active.
QStringList seen()
{
    QList<tk::Form*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<tk::Form*>(top); form && form->isVisible())
            shown << form;
    std::sort(shown.begin(), shown.end(), [](const tk::Form* a, const tk::Form* b) {
        return a->objectName() < b->objectName();
    });
    QStringList lines;
    for (const tk::Form* form : shown) {
        lines << QStringLiteral("window ") + form->objectName();
        for (const QWidget* widget : form->findChildren<QWidget*>())
            if (widget->isVisibleTo(form) && !onScreenKeyboardOf(widget))
                if (const QString state = stateOf(widget); !state.isEmpty())
                    lines << state;
    }
    const QWidget* focus = QApplication::focusWidget();
    lines << QStringLiteral("focus ") + (focus ? focus->objectName() : QString());
    const tk::Form* active = tk::activeForm();
    lines << QStringLiteral("active ") + (active ? active->objectName() : QString());
    return lines;
}

tk::Form* windowNamed(const QString& name)
{
    if (name == QLatin1String("Grandipeti"))
        return Grandipeti;
    if (name == QLatin1String("OKBottomDlg1"))
        return OKBottomDlg1;
    return exerciseWindow(name);
}

QAbstractButton* boxButton(QWidget* box, const QString& text)
{
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    qFatal("no button %s", qPrintable(text));
}

// Whether a menu or any other popup is open.
bool popupOpen()
{
    if (QApplication::activePopupWidget())
        return true;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(top) && top->isVisible())
            return true;
    return false;
}

} // namespace

class TestTouch : public QObject {
    Q_OBJECT

private slots:
    void init() { startProgram(); }
    void cleanup()
    {
        m_fixture.reset();
        speech::setVoice(nullptr);
    }

    void tapDoesWhatAClickDoes_data();
    void tapDoesWhatAClickDoes();
    void tapOnTheExitPictureQuits_data();
    void tapOnTheExitPictureQuits();
    void longPressIsOneClickAtMost_data();
    void longPressIsOneClickAtMost();

private:
    // A fresh program with the voice recorded, and the files the exercises
    // draw from beside it.
    void startProgram()
    {
        m_fixture.reset();
        m_said.clear();
        speech::setVoice(std::make_unique<RecordingVoice>(&m_said));
        m_fixture = std::make_unique<ScreenSetFixture>();
        m_fixture->writeAllPictures();
        m_fixture->writeFile(QStringLiteral("Mot.txt"), "un\r\ndeux\r\nvelo\r\n");
        m_fixture->writeFile(QStringLiteral("adresse.adr"),
                             sentenceRecord("le chat", "Le chat") +
                                 sentenceRecord("il pleu", "il pleut"));
    }

    // Opens the window from the menu, with something for its controls to
    // act on: a letter to sort, an answer to check.
    void open(const QString& name)
    {
        showAndActivate(Grandipeti);
        tk::Form* window = windowNamed(name);
        if (window == Grandipeti)
            return;
        showAndActivate(window);
        if (window == Form1) {
            Form1->Memo1->setText(QStringLiteral("m"));
        } else if (window == Form2) {
            Form2->Memo1->setText(QStringLiteral("m"));
            typeText(Form2->Memo2, QStringLiteral("M"));
        } else if (window == Form111) {
            click(Form111->Button2);
            typeText(Form111->Memo2, QStringLiteral("x"));
        } else if (window == Form1111) {
            // The draw 0 shows no sentence, and is drawn again.
            m_fixture->forceDraws({1, 1});
            click(Form1111->Button2);
            typeText(Form1111->Memo2, QStringLiteral("x"));
        }
    }

    // Answers rightly in an exercise window one token short of the
    // champion: the check opens the champion dialog.
    void answerForTheChampion(ExerciseFrame* window)
    {
        window->Memo4->setText(tallyBeforeTheChampion());
        if (window == Form1) {
            click(Form1->Panel4);
        } else {
            auto* typed = static_cast<TypedAnswerFrame*>(window);
            typeText(typed->Memo2, QStringLiteral("\b").repeated(typed->Memo2->text().size()) +
                                       typed->Memo3->text());
            click(window->Image2);
        }
    }

    // Plays the control of the window once with the input, the pointer or
    // the finger coming as said, on a fresh program; answers "Non" to any
    // question it asks. Gives the runs and the runs one click is to make,
    // then what the child saw and heard.
    std::pair<QList<int>, QList<int>> play(const QString& windowName, const QString& name,
                                           Approach approach, Input input, QStringList* after)
    {
        startProgram();
        open(windowName);
        Runs runs;
        QList<int> expected;
        const auto press = [&](QWidget* control) {
            const QPoint at = spotOn(control);
            pointerAway(control);
            if (approach == Approach::pointerThere)
                pointerRestsOn(control, at);
            expected = countRuns(control, &runs);
            if (input == Input::touch)
                tap(control, at);
            else
                clickAsAMouse(control, at, approach);
        };
        tk::Form* window = windowNamed(windowName);
        auto* exercise = qobject_cast<ExerciseFrame*>(window);
        if (exercise && name == QLatin1String("OKBtn")) {
            // "Recommencer" in the dialog the last right answer opens.
            whenModalOpens([&](QWidget* dialog) { press(child(dialog, "OKBtn")); });
            answerForTheChampion(exercise);
        } else {
            // Every question answered, so that one asked twice is seen.
            const ModalWatcher questions(
                [](QWidget* box) { pressBoxButton(box, QStringLiteral("Non")); });
            press(name == QLatin1String("content") ? window->content()
                                                   : child(window, qPrintable(name)));
        }
        QCoreApplication::processEvents();
        *after = seen() + m_said + m_fixture->errors;
        return {runs.counts(), expected};
    }

    std::unique_ptr<ScreenSetFixture> m_fixture;
    QStringList m_said;
};

void TestTouch::tapDoesWhatAClickDoes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("pointerThere");

    // The menu's entries, "AIDE", the exit picture and its frame, the bare
    // surface, a text; the help's "OK" and text; in the exercises, the
    // answers, the draw button, the letter style, "Sommaire", the mascot
    // (the check where it is one), the background, the letter box, "Nouveau
    // mot" and "Nouvelle phrase"; "Recommencer" in the champion dialogs.
    const std::vector<std::pair<const char*, std::vector<const char*>>> controls = {
        {"Grandipeti",
         {"Panel1", "Panel2", "Panel5", "Panel6", "Button1", "Image1", "Panel3", "content",
          "Label1"}},
        {"OKBottomDlg1", {"OKBtn", "Memo1"}},
        {"Form1",
         {"Panel3", "Panel4", "SpeedButton1", "SpeedButton3", "SpeedButton4", "Image2", "Image1",
          "Memo1", "OKBtn"}},
        {"Form2", {"SpeedButton1", "Image2", "SpeedButton3", "SpeedButton4"}},
        {"Form111", {"Button2", "Image2", "SpeedButton3", "SpeedButton4"}},
        {"Form1111", {"Button2", "Image2", "SpeedButton3", "SpeedButton4", "OKBtn"}},
    };
    for (const auto& [window, names] : controls)
        for (const char* name : names)
            for (const bool pointerThere : {false, true})
                QTest::addRow("%s %s, %s", window, name,
                              pointerThere ? "pointer there" : "from away")
                    << QString::fromLatin1(window) << QString::fromLatin1(name) << pointerThere;
}

void TestTouch::tapDoesWhatAClickDoes()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(bool, pointerThere);

    const Approach approach = approachOf(pointerThere);
    QStringList clicked, tapped;
    const auto [byMouse, oneClick] = play(window, control, approach, Input::mouse, &clicked);
    const auto [byTouch, oneTap] = play(window, control, approach, Input::touch, &tapped);
    QCOMPARE(oneTap, oneClick);
    QCOMPARE(byMouse, oneClick);
    QCOMPARE(byTouch, oneClick);
    // The finger brought up the on-screen keyboard, so the voice tells how
    // its keys make a capital, where the click heard of the shift key.
    tapped.replaceInStrings(
        QStringLiteral(" Pour une majuscule, touche d'abord la touche A B C du clavier à l'écran."),
        QStringLiteral(" Pour une majuscule, garde la touche Maj appuyée, la grosse flèche vers le "
                       "haut, pendant que tu tapes la lettre."));
    QCOMPARE(tapped, clicked);
}

void TestTouch::tapOnTheExitPictureQuits_data()
{
    QTest::addColumn<bool>("pointerThere");
    QTest::newRow("from away") << false;
    QTest::newRow("pointer there") << true;
}

void TestTouch::tapOnTheExitPictureQuits()
{
    QFETCH(bool, pointerThere);

    const Approach approach = approachOf(pointerThere);
    // With an exercise and the help open, as for a click.
    showAndActivate(Grandipeti);
    click(Grandipeti->Panel1);
    click(Grandipeti->Button1);
    activate(Grandipeti);
    Runs runs;
    ModalWatcher asked([](QWidget* box) {
        QAbstractButton* yes = boxButton(box, QStringLiteral("Oui"));
        tap(yes, yes->rect().center());
    });
    QTimer::singleShot(0, Grandipeti, [approach, &runs] {
        tk::Image* picture = Grandipeti->Image1;
        const QPoint at = spotOn(picture);
        pointerAway(picture);
        if (approach == Approach::pointerThere)
            pointerRestsOn(picture, at);
        countRuns(picture, &runs);
        tap(picture, at);
    });
    QCOMPARE(runEventLoopUntilExit(), 0);
    QVERIFY(!Grandipeti->isVisible());
    QCOMPARE(asked.opened.size(), 1);
    QCOMPARE(runs.counts(), QList<int>({1, 1}));
    // What the frame of the picture shows as the program ends.
    QCOMPARE(Grandipeti->Image1->source(), QStringLiteral("Grandinon.bmp"));
    QCOMPARE(Grandipeti->Panel3->bevelOuter(), tk::Bevel::Raised);
}

void TestTouch::longPressIsOneClickAtMost_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    QTest::newRow("menu entry") << "Grandipeti"
                                << "Panel1";
    QTest::newRow("exit picture") << "Grandipeti"
                                  << "Image1";
    QTest::newRow("AIDE") << "Grandipeti"
                          << "Button1";
    QTest::newRow("menu text") << "Grandipeti"
                               << "Label1";
    QTest::newRow("help text") << "OKBottomDlg1"
                               << "Memo1";
    QTest::newRow("letter box") << "Form1"
                                << "Memo1";
    QTest::newRow("answer box") << "Form111"
                                << "Memo2";
    QTest::newRow("answer") << "Form1"
                            << "Panel4";
    QTest::newRow("letter style") << "Form1"
                                  << "SpeedButton3";
    QTest::newRow("mascot check") << "Form2"
                                  << "Image2";
    QTest::newRow("Nouveau mot") << "Form111"
                                 << "Button2";
}

void TestTouch::longPressIsOneClickAtMost()
{
    QFETCH(QString, window);
    QFETCH(QString, control);

    open(window);
    QWidget* pressed = child(windowNamed(window), qPrintable(control));
    auto* box = qobject_cast<tk::Memo*>(pressed);
    const QString text = box ? box->text() : QString();
    const ModalWatcher questions(
        [](QWidget* question) { pressBoxButton(question, QStringLiteral("Non")); });

    bool popupWhileHeld = false;
    pointerAway(pressed);
    Runs runs;
    countRuns(pressed, &runs);
    tap(pressed, spotOn(pressed),
        QGuiApplication::styleHints()->mousePressAndHoldInterval() * 3 / 2,
        [&] { popupWhileHeld = popupOpen(); });
    QCoreApplication::processEvents();

    QVERIFY(!popupWhileHeld);
    QVERIFY(!popupOpen());
    QVERIFY2(runs.clicks <= 1, qPrintable(QString::number(runs.clicks)));
    QVERIFY2(runs.comings <= 1, qPrintable(QString::number(runs.comings)));
    if (box) {
        QVERIFY(!box->textCursor().hasSelection());
        QCOMPARE(box->text(), text);
    }
    QCOMPARE(m_fixture->errors, QStringList());
}

QTEST_MAIN(TestTouch)
#include "tst_touch.moc"
