// SPDX-License-Identifier: GPL-3.0-or-later
// The test fixture: the ten windows of the program created in a fresh
// temporary directory that is the current directory, an error reporter that
// records instead of showing a box, and draws that the test decides.
#pragma once

#include "frame/ExerciseFrame.h"
#include "support/Environment.h"
#include "toolkit/Form.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

class ScreenSet;

class ScreenSetFixture {
public:
    // withScreenSet = false gives the directory, reporter and draws only.
    explicit ScreenSetFixture(bool withScreenSet = true);
    ~ScreenSetFixture();
    ScreenSetFixture(const ScreenSetFixture&) = delete;
    ScreenSetFixture& operator=(const ScreenSetFixture&) = delete;

    QString path() const { return m_dir.path(); }
    // The windows, when the fixture made them.
    ScreenSet* screens() const { return m_screens.get(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Messages that reached the default error box, in order.
    QStringList errors;
    QStringList takeErrors();

    // The next draws of the random source, in order. Until a test forces its
    // draws the source draws 0; once it has, drawing more than it forced
    // stops the run with a message.
    void forceDraws(const QList<int>& draws);
    // Bounds asked of the random source, in order.
    QList<int> bounds;

    // Files beside the program.
    void writeFile(const QString& name, const QByteArray& bytes) const;
    // A small valid bitmap filled with one colour.
    void writeBitmap(const QString& name, const QColor& colour, QSize size = {16, 16}) const;
    // The mascot faces and exit pictures the windows load.
    void writeAllPictures() const;

    // What lives as long as the test: a helper's timer parented to it goes
    // with the fixture, whether the test passed or failed half-way.
    static QObject* testScope();

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    std::unique_ptr<QObject> m_scope = std::make_unique<QObject>();
    testing::ScopedEnvironment m_places;
    QList<int> m_draws;
    bool m_drawsForced = false;
    std::unique_ptr<ScreenSet> m_screens;
};

// A suite whose every test runs in a fresh screen set, with the mascot faces
// and exit pictures beside it: the fixture is made before each test and
// destroyed after it. QTest finds these init and cleanup slots in the base.
class FixtureSuite : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

namespace testing {

// A plain 400 x 300 form "W" for the widgets under test, made in form at the
// first call.
tk::Form* plainForm(std::unique_ptr<tk::Form>& form);

// Finds a widget by name below a window; fails the test when it is absent.
template <class T = QWidget> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s of type %s in %s", name, T::staticMetaObject.className(),
               qPrintable(window->objectName()));
    return found;
}

// An exercise window by its instance name: "Form1", "Form2", "Form111" or
// "Form1111" (any other name gives Form1111).
ExerciseFrame* exerciseWindow(const QString& name);

// The numbers of the stars shown, 1 for Image3 up to the last token's.
QList<int> litStars(const ExerciseFrame* window);
// The star numbers from `from` to `to`, by default to the last token's.
QList<int> stars(int from, int to = kTokens);
// The reward tally holding `won` tokens, as Memo4 shows it.
QString tally(int won);
// The tally one right answer short of the champion dialog, and the full one.
QString tallyBeforeTheChampion();
QString fullTally();
// What the voice and a screen reader say of `won` tokens: "3 Grandipetis
// gagnés sur 8".
QString tokensWonSaid(int won);

// Shows a form as the main menu would and lets its activation run.
void showAndActivate(tk::Form* form);
// Makes a form the active window, as a click on it would.
void activate(QWidget* window);
// Moves the pointer over a widget (at a point of its own, its centre by default).
void hover(QWidget* widget, QPoint at = QPoint(-1, -1));
// Clicks a widget with the left button.
void click(QWidget* widget);
// Types text into a widget key by key, as a keyboard would; unlike
// QTest::keyClicks it also takes characters outside ASCII ("é", "€").
void typeText(QWidget* widget, const QString& text);

// Runs the application's event loop until the program ends it, as the
// program's own main() does, and answers its exit status; 99 when nothing
// ended it within five seconds.
int runEventLoopUntilExit();

// Runs fn on the next modal widget that opens (message box or modal form),
// from inside its loop. Call before the action that opens it; the wait ends
// with the test, whether the box opened or not.
void whenModalOpens(std::function<void(QWidget* modal)> fn);
// Presses a button of a message box by its text, with access keys removed.
void pressBoxButton(QWidget* box, const QString& text);

// Presses "Recommencer" in a champion dialog, as a pupil would.
void pressRecommencer(QWidget* dialog);
// Answers the next modal that opens, a champion dialog, with "Recommencer":
// its class ("TOKBottomDlg2") is added to *answered, then look (when given)
// runs from inside its loop, to see the window behind it, and the button is
// pressed. Call before the action that opens it.
void answerChampion(QStringList* answered, std::function<void()> look = {});

// While it lives, runs fn on every modal widget that opens (from inside its
// loop) and records their objectNames; fn must end the modal loop.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget* modal)> fn);
    ~ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;
    QStringList opened;

private:
    std::unique_ptr<QObject> m_timer;
};

} // namespace testing
