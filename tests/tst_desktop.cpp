// SPDX-License-Identifier: GPL-3.0-or-later
// The behaviours that hang on window activation, played the way a child
// plays them: the main menu's entries, "Sommaire", the champion dialog. Unlike
// the other suites nothing here forces an activation: CTest runs this suite
// on the offscreen platform and again in real window systems (Xvfb with
// openbox, Xvfb with no window manager, weston), where the window system does
// what it does, early, late or not at all.
//
// Only the mouse is used. Under weston a key event sent while the seat has
// no keyboard crashes Qt 6.4 (QWaylandInputDevice::textInput()), so the
// weston run uses the x11 backend, which has a seat with a keyboard.
#include "frame/ExerciseFrame.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "support/SentenceRecords.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using namespace testing;

namespace {

// How long the window manager may take to hand the focus back: a bound on a
// wait, not a measure. Under the loaded runs (two busy loops a core beside
// the other work of the machine) openbox took over 3 s.
constexpr int kFocusPatience = 15000;

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Lets the window system deliver what it has to say about the last change
// (activation, focus, placement) before the test looks.
void settle()
{
    QTest::qWait(400);
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<ScreenSetFixture>();
        m_fixture->writeAllPictures();
        m_fixture->writeFile(QStringLiteral("adresse.adr"),
                             sentenceRecord("le chat dort", "Le chat dort"));
        Grandipeti->showForm();
        QVERIFY(QTest::qWaitForWindowExposed(Grandipeti));
        settle();
    }
    void cleanup() { m_fixture.reset(); }

    void mainWindowFillsTheWorkArea();
    void everyOpeningResetsOnceAndKeepsTheTally_data();
    void everyOpeningResetsOnceAndKeepsTheTally();
    void missingMonOnEveryOpening_data();
    void missingMonOnEveryOpening();
    void sentenceFileReadAtEveryOpening();
    void championDialogHandsTheFocusBack();
    void quitBoxHandsTheFocusBack();

private:
    struct Entry {
        ExerciseFrame* window;
        QWidget* menuEntry;
    };
    static Entry entry(int exercise)
    {
        switch (exercise) {
        case 1:
            return {Form1, Grandipeti->Panel1};
        case 2:
            return {Form2, Grandipeti->Panel2};
        case 3:
            return {Form111, Grandipeti->Panel5};
        default:
            return {Form1111, Grandipeti->Panel6};
        }
    }
    // Opens an exercise from the main menu and waits for it on screen.
    static void open(const Entry& e)
    {
        click(e.menuEntry);
        QVERIFY(QTest::qWaitForWindowExposed(e.window));
        settle();
    }
    static void sommaire(const Entry& e)
    {
        click(e.window->SpeedButton4);
        settle();
        QVERIFY(e.window->isHidden());
    }
    // Counts the activation handler's runs of a window from now on.
    static std::shared_ptr<int> countActivations(tk::Form* window)
    {
        auto runs = std::make_shared<int>(0);
        window->onActivate = [runs, inner = window->onActivate] {
            ++*runs;
            inner();
        };
        return runs;
    }

    std::unique_ptr<ScreenSetFixture> m_fixture;
};

void TestDesktop::mainWindowFillsTheWorkArea()
{
    // Maximised by the window manager, or by the program where there is none.
    // A Wayland compositor keeps its own panels out of a maximised window,
    // and only it knows where they are: there the width tells.
    const QRect area = Grandipeti->screen()->availableGeometry();
    const int height = onX11() ? area.height() : 0;
    QTRY_VERIFY_WITH_TIMEOUT(Grandipeti->frameGeometry().width() >= area.width() - 8 &&
                                 Grandipeti->frameGeometry().height() >= height - 8,
                             5000);
    // The program's own idea of the active window holds whatever the platform says.
    QCOMPARE(tk::activeForm(), Grandipeti);
}

void TestDesktop::everyOpeningResetsOnceAndKeepsTheTally_data()
{
    QTest::addColumn<int>("exercise");
    for (int n = 1; n <= 4; ++n)
        QTest::addRow("exercise %d", n) << n;
}

void TestDesktop::everyOpeningResetsOnceAndKeepsTheTally()
{
    QFETCH(int, exercise);
    const Entry e = entry(exercise);
    const auto runs = countActivations(e.window);

    open(e);
    QCOMPARE(*runs, 1);
    QCOMPARE(tk::activeForm(), e.window);
    QCOMPARE(e.window->Image2->source(), QStringLiteral("Mon.bmp"));
    QCOMPARE(litStars(e.window), QList<int>{});
    QVERIFY(e.window->Label7->isHidden());
    QVERIFY(!e.window->SpeedButton2->isEnabled());

    // Three right answers and the grandfather style, then back to the menu.
    for (int i = 0; i < 3; ++i)
        e.window->award();
    e.window->Label7->show();
    click(e.window->SpeedButton3);
    QCOMPARE(litStars(e.window), (QList<int>{1, 2, 3}));
    sommaire(e);
    QCOMPARE(tk::activeForm(), Grandipeti);

    // Opened again: a fresh frame, the tally kept, one reset only.
    open(e);
    QCOMPARE(*runs, 2);
    QCOMPARE(litStars(e.window), QList<int>{});
    QVERIFY(e.window->Label7->isHidden());
    QVERIFY(!e.window->SpeedButton2->isEnabled());
    QVERIFY(e.window->SpeedButton3->isEnabled());
    QCOMPARE(e.window->Memo4->text(), QStringLiteral("111"));

    // The entry clicked again while the window is the active one: no reset.
    click(e.menuEntry);
    settle();
    QCOMPARE(*runs, 2);
    QVERIFY(m_fixture->errors.isEmpty());
}

void TestDesktop::missingMonOnEveryOpening_data()
{
    everyOpeningResetsOnceAndKeepsTheTally_data();
}

void TestDesktop::missingMonOnEveryOpening()
{
    QFETCH(int, exercise);
    const Entry e = entry(exercise);
    QFile::remove(m_fixture->filePath(QStringLiteral("Mon.bmp")));
    const QStringList once{QStringLiteral("Impossible d'ouvrir le fichier Mon.bmp")};

    open(e);
    QCOMPARE(m_fixture->takeErrors(), once);
    // The reset stopped at its first step: the stars of the layout stay.
    QCOMPARE(litStars(e.window), stars(1));
    sommaire(e);
    open(e);
    QCOMPARE(m_fixture->takeErrors(), once);
}

void TestDesktop::sentenceFileReadAtEveryOpening()
{
    const Entry e = entry(4);
    open(e);
    QCOMPARE(Form1111->Memo1->text(), QStringLiteral("le chat dort"));
    sommaire(e);

    m_fixture->writeFile(QStringLiteral("adresse.adr"),
                         sentenceRecord("paul est parti", "Paul est parti"));
    open(e);
    QCOMPARE(Form1111->Memo1->text(), QStringLiteral("paul est parti"));
    QCOMPARE(Form1111->Memo3->text(), QStringLiteral("Paul est parti"));
    sommaire(e);

    m_fixture->writeFile(QStringLiteral("adresse.adr"), QByteArray());
    open(e);
    QCOMPARE(m_fixture->takeErrors(),
             QStringList{QStringLiteral("Lecture au-delà de la fin de fichier")});
    QCOMPARE(Form1111->Memo1->text(), QString());
}

void TestDesktop::championDialogHandsTheFocusBack()
{
    const Entry e = entry(1);
    const auto runs = countActivations(e.window);
    open(e);
    for (int i = 0; i < kTokens - 1; ++i)
        e.window->award();

    // "Recommencer" in the last answer's dialog, clicked as a child would.
    whenModalOpens([](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        pressRecommencer(dialog);
    });
    QCOMPARE(e.window->award(), Award::champion);
    settle();
    QCOMPARE(e.window->Memo4->text(), QString());
    QCOMPARE(litStars(e.window), QList<int>{});
    // The dialog closing is no new activation, and the window has the focus
    // back, from the window system or from the program itself.
    QCOMPARE(*runs, 1);
    QCOMPARE(tk::activeForm(), e.window);
    if (onX11())
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), e.window, kFocusPatience);
}

void TestDesktop::quitBoxHandsTheFocusBack()
{
    tk::setErrorReporter({});
    // "Non" in the quit box: the menu stays, and has the focus again.
    whenModalOpens([](QWidget* box) {
        QVERIFY(QTest::qWaitForWindowExposed(box));
        click(child(box, "Non"));
    });
    click(Grandipeti->Image1);
    settle();
    QVERIFY(Grandipeti->isVisible());
    QCOMPARE(tk::activeForm(), Grandipeti);
    if (onX11())
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), Grandipeti, kFocusPatience);
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
