// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise frame, the reward tally, the award and the champion dialogs,
// seen on the exercise 1 window.
#include "frame/Bravo1.h"
#include "frame/Bravo2.h"
#include "frame/Bravo3.h"
#include "frame/Bravo4.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Grapi.h"
#include "speech/Phrases.h"
#include "support/ScreenSetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

#include <QPixmap>
#include <QPixmapCache>

using namespace testing;

namespace {
// Tells whether what the shared pixmap cache holds grows. It fills the
// cache with pictures of its own, twice its room, so that only the newest of
// them are left and nothing from before; a drawing added later takes the
// room of the least recently used, and so pushes some of them out. Counting
// them uses them again, which leaves whatever else is cached the least
// recently used.
class CacheWitness {
public:
    // The limit counts KiB, and a 16 x 16 tile of 32-bit pixels is 16 * 16 * 4 = 1024 bytes, so
    // the number of tiles inserted is twice what fits: with a limit of 10240, 20480 go in and
    // roughly the last half stay.
    CacheWitness() : m_count(2 * QPixmapCache::cacheLimit())
    {
        QPixmap tile(16, 16); // 1 KiB, the cache's unit
        // Painted before the loop: each entry is an implicitly shared copy of this one tile, so
        // the cache charges for each while the pixels exist once.
        tile.fill(Qt::white);
        for (int i = 0; i < m_count; ++i)
            QPixmapCache::insert(key(i), tile);
    }

    // Adds 1 for each key still found. Although const, it changes the cache: the finds run from
    // the oldest key to the newest, so the survivors keep their order among themselves for the
    // next count.
    int kept() const
    {
        int kept = 0;
        QPixmap found;
        for (int i = 0; i < m_count; ++i)
            kept += QPixmapCache::find(key(i), &found);
        return kept;
    }

private:
    // The prefix keeps these entries apart from other users of the cache, which the whole process
    // shares. The keys are the same for each witness, so a second one replaces the tiles of the
    // first instead of adding to them.
    static QString key(int i) { return QStringLiteral("tst_frame-witness-%1").arg(i); }
    // How many tiles were inserted, not how many survived; kept() has to try every one of them.
    int m_count;
};

// Counts hidden dialogs too, so the screen set's own instance is part of the result. The class
// name must match whole: "TOKBottomDlg" does not count a TOKBottomDlg2.
int liveDialogs(const char* className)
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += QLatin1String(w->metaObject()->className()) == QLatin1String(className);
    return count;
}

// A window on the frame with two style boxes, recording what its hooks see.
class ProbeWindow : public ExerciseFrame {
public:
    // The letter box is named both as a style box and in the new series, so one box shows the
    // style reset, the emptying and the return of the focus. Memo2 is a style box only, and
    // state() reads its face.
    ProbeWindow() : ExerciseFrame(QStringLiteral("Probe"), FrameLayout())
    {
        auto* letter = new tk::Memo(this, QStringLiteral("Memo1"));
        setStyleBoxes({letter, new tk::Memo(this, QStringLiteral("Memo2"))});
        setNewSeries({{}, {letter}, {}, letter});
        // Runs at any change of the text, so a test that fills the box must clear `seen`
        // afterwards, or its own setText is recorded as an emptying.
        letter->onChange = [this] { seen << "box emptied: " + series(); };
    }
    // One entry for each hook call, in the order of the calls; the tests compare the whole list,
    // so a missing, doubled or misplaced step fails.
    QStringList seen;

protected:
    // The hooks do no work of their own: each notes how far the frame has got when it is called.
    void activationOwnSteps() override { seen << "own steps: " + state(); }
    void activationAfterReset() override { seen << "after: " + state(); }
    // Replaces the real dialog, so that a probe can never block in a modal loop.
    void showChampionDialog() override { seen << QStringLiteral("champion"); }
    void afterChampionReset() override { seen << "after the reset: " + series(); }

private:
    // What the champion reset changes, at this moment. isHidden() is asked rather than isVisible()
    // because the probe is never shown: its children are all invisible, but only those hidden
    // explicitly are hidden.
    QString series() const
    {
        const QList<int> lit = litStars(this);
        return QStringLiteral("%1, tally %2, %3 lit")
            .arg(Label7->isHidden() ? "Label7 hidden" : "Label7 shown")
            .arg(Memo4->text().size())
            .arg(lit.size());
    }
    // What the activation reset changes, at this moment. Image10 alone answers for the stars, and
    // Memo2 for the style boxes.
    QString state() const
    {
        QStringList parts;
        parts << (Label7->isHidden() ? "Label7 hidden" : "Label7 shown");
        parts << (Image10->isHidden() ? "stars hidden" : "stars shown");
        parts << findChild<tk::Memo*>(QStringLiteral("Memo2"))->fontFace();
        parts << (SpeedButton2->isEnabled() ? "book enabled" : "book disabled");
        return parts.join(QStringLiteral(", "));
    }
};

// Closes the dialog without pressing its button, so that nothing is begun again. Given to
// ModalWatcher, which calls it from inside the modal loop.
void closeByCloseBox(QWidget* modal)
{
    modal->close();
}
} // namespace

// The tests delete bitmaps, fill tallies and leave windows open, so each counts on finding the
// fixture's windows and files fresh.
class TestFrame : public FixtureSuite {
    Q_OBJECT

private slots:
    void award_data();
    void award();
    void awardsLightTheStarsOneByOneThenTheDialog();
    void comingBackHidesTheStarsAndKeepsTheTally();
    void closeBoxResetsNothing();
    void recommencerResetsTheWindow();
    void recommencerWithoutMonStopsButCloses();
    void dialogIgnoresEscapeAndTakesEnter();
    void championDialogLayouts_data();
    void championDialogLayouts();
    void championsWordsCountTheRow();
    void championDialogTitleBars_data();
    void championDialogTitleBars();
    void championDialogsLeaveNoPicturesBehind_data();
    void championDialogsLeaveNoPicturesBehind();

    void activationResetOnEveryShowing();
    void missingMonAtFirstShowing();
    void noActivationWhenAnErrorBoxOrTheDialogCloses();
    void letterStyleSwitch();
    void sommaireClosesBothLetterWindows();
    void mascotHoverAndBackgroundFlattening();
    void disabledMascotTakesNoHover();
    void backgroundLiesBeneathEveryWidget();
    void backgroundDecodedOnceAndShared();
    void windowStepsRunInsideAndAfterTheReset();
    void windowStepsRunInsideTheChampionReset();

private:
    // The main menu is shown first, so that it lies behind the exercise window as it does for the
    // pupil; recommencerResetsTheWindow checks that it does not come forward.
    void openExercise1()
    {
        showAndActivate(Grandipeti);
        showAndActivate(Form1);
    }
    // SpeedButton4 hides the window, so showing it again is a second showing and runs the
    // activation reset once more.
    void sommaireAndBack()
    {
        click(Form1->SpeedButton4);
        showAndActivate(Grandipeti);
        showAndActivate(Form1);
    }
};

// The tally is a string of "1"s, one for each win. With a row of 8 the data are 0 to 6 won (one
// star, no dialog), 7 won (the eighth star and the dialog) and 8 won (nothing changes).
void TestFrame::award_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<int>>("lit");
    QTest::addColumn<bool>("champion");

    const int last = kTokens;
    // Tested from the shortest value up, the chain would run on to the last
    // but one: each row grows by one only.
    for (int won = 0; won < last - 1; ++won)
        QTest::addRow("%d won", won)
            << QString(won, QLatin1Char('1')) << QString(won + 1, QLatin1Char('1'))
            << QList<int>{won + 1} << false;
    QTest::addRow("%d won: champion", last - 1)
        << QString(last - 1, QLatin1Char('1')) << QString(last, QLatin1Char('1'))
        << QList<int>{last} << true;
    // A full tally neither grows nor opens the dialog again, and lights no star.
    QTest::addRow("%d stays", last) << QString(last, QLatin1Char('1'))
                                    << QString(last, QLatin1Char('1')) << QList<int>{} << false;
}

void TestFrame::award()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QList<int>, lit);
    QFETCH(bool, champion);

    // Set before the window opens, since the activation hides the stars and leaves the tally. From
    // "111" the award must then light star 4 alone, not stars 1 to 4.
    Form1->Memo4->setText(before);
    openExercise1();
    QCOMPARE(litStars(Form1), QList<int>{});

    // Must exist before award() is called: on the champion row that call does not return until the
    // dialog is closed, and only this callback closes it.
    ModalWatcher watcher(closeByCloseBox);
    const Award result = Form1->award();
    QCOMPARE(result, champion ? Award::champion : Award::counted);
    QCOMPARE(Form1->Memo4->text(), after);
    QCOMPARE(litStars(Form1), lit);
    QCOMPARE(watcher.opened, champion ? QStringList{"OKBottomDlg"} : QStringList{});
}

// Without a new showing in between, the stars add up: after three awards 1, 2 and 3 are lit.
void TestFrame::awardsLightTheStarsOneByOneThenTheDialog()
{
    openExercise1();
    QList<int> expected;
    for (int k = 1; k < kTokens; ++k) {
        QCOMPARE(Form1->award(), Award::counted);
        expected << k;
        QCOMPARE(litStars(Form1), expected);
    }
    // Read inside the callback, while award() is still running: a check after its return could not
    // tell whether the last star was lit before or after the dialog opened.
    QList<int> litBehindTheDialog;
    QPointer<QWidget> shown;
    ModalWatcher watcher([&](QWidget* modal) {
        litBehindTheDialog = litStars(Form1);
        shown = modal;
        closeByCloseBox(modal);
    });
    QCOMPARE(Form1->award(), Award::champion);
    QCOMPARE(litBehindTheDialog, expected << kTokens);
    QCOMPARE(watcher.opened, QStringList{"OKBottomDlg"});
    // Shown on a fresh dialog, not the screen set's, destroyed when it closed.
    QVERIFY(shown.isNull());
    // The one left is the screen set's own OKBottomDlg, which must have stayed hidden throughout.
    QCOMPARE(liveDialogs("TOKBottomDlg"), 1);
    QVERIFY(OKBottomDlg->isHidden());
}

void TestFrame::comingBackHidesTheStarsAndKeepsTheTally()
{
    openExercise1();
    for (int k = 0; k < 3; ++k)
        Form1->award();
    QCOMPARE(litStars(Form1), (QList<int>{1, 2, 3}));
    sommaireAndBack();
    QCOMPARE(litStars(Form1), QList<int>{});
    QCOMPARE(Form1->Memo4->text(), QStringLiteral("111"));
    // The next star comes from the tally, not from the stars on show: none is lit, yet three wins
    // make this the fourth.
    Form1->award();
    QCOMPARE(litStars(Form1), QList<int>{4});
    ModalWatcher watcher(closeByCloseBox);
    // Four wins so far. With a row of 8, k runs over 4, 5 and 6, which makes seven, and the award
    // after the loop is the champion's.
    for (int k = 4; k < kTokens - 1; ++k)
        QCOMPARE(Form1->award(), Award::counted);
    QCOMPARE(Form1->award(), Award::champion);
    QCOMPARE(watcher.opened.size(), 1);
}

void TestFrame::closeBoxResetsNothing()
{
    Form1->Memo4->setText(tallyBeforeTheChampion());
    openExercise1();
    ModalWatcher watcher(closeByCloseBox);
    QCOMPARE(Form1->award(), Award::champion);
    QCOMPARE(Form1->Memo4->text(), fullTally());
    // The tally is still full after the close box, so a further win counts without a second
    // dialog; the single entry in `opened` confirms it.
    QCOMPARE(Form1->award(), Award::counted);
    QCOMPARE(Form1->Memo4->text(), fullTally());
    QCOMPARE(litStars(Form1), QList<int>{kTokens});
    QCOMPARE(watcher.opened.size(), 1);
}

void TestFrame::recommencerResetsTheWindow()
{
    openExercise1();
    QTest::keyClicks(Form1->Memo1, QStringLiteral("B"));
    // Everything the reset must undo is put out of place first: a nearly full tally, another
    // mascot picture and a visible Label7. Otherwise the checks below could pass with no reset at
    // all.
    Form1->Memo4->setText(tallyBeforeTheChampion());
    Form1->Image2->loadFromFile(QStringLiteral("Moui.bmp"));
    Form1->Label7->show();
    ModalWatcher watcher(pressRecommencer);
    QCOMPARE(Form1->award(), Award::champion);
    QCOMPARE(watcher.opened, QStringList{"OKBottomDlg"});
    QCOMPARE(Form1->Memo4->text(), QString());
    QCOMPARE(Form1->Memo1->text(), QString());
    QCOMPARE(Form1->Memo3->text(), QString());
    QCOMPARE(litStars(Form1), QList<int>{});
    QVERIFY(Form1->Label7->isHidden());
    QCOMPARE(Form1->Image2->source(), QStringLiteral("Mon.bmp"));
    QCOMPARE(Form1->focusWidget(), static_cast<QWidget*>(Form1->Memo1));
    QCOMPARE(liveDialogs("TOKBottomDlg"), 1);
    QVERIFY(m_fixture->errors.isEmpty());
    // The closing dialog hands the focus back: the main menu stays behind.
    QCoreApplication::processEvents();
    QVERIFY(QApplication::activeWindow() != Grandipeti);
}

// The win is complete before the dialog opens, so the tally is full and the last star lit. The
// reset then fails on the missing picture before it touches either, and the dialog must still
// close and be destroyed.
void TestFrame::recommencerWithoutMonStopsButCloses()
{
    openExercise1();
    Form1->Memo4->setText(tallyBeforeTheChampion());
    QFile::remove(m_fixture->filePath(QStringLiteral("Mon.bmp")));
    ModalWatcher watcher(pressRecommencer);
    QCOMPARE(Form1->award(), Award::champion);
    QCOMPARE(m_fixture->errors, QStringList{"Impossible d'ouvrir le fichier Mon.bmp"});
    QCOMPARE(Form1->Memo4->text(), fullTally());
    // The award lit only the last star, and the failed reset left it lit.
    QCOMPARE(litStars(Form1), stars(kTokens - 1));
    QCOMPARE(liveDialogs("TOKBottomDlg"), 1);
}

void TestFrame::dialogIgnoresEscapeAndTakesEnter()
{
    openExercise1();
    Form1->Memo4->setText(tallyBeforeTheChampion());
    // The findings are carried out of the callback in these variables, because the dialog no
    // longer exists when award() returns, and a failed QCOMPARE in the lambda would leave only the
    // lambda.
    bool openAfterEscape = false;
    bool recommencerIsDefault = false;
    ModalWatcher watcher([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
        openAfterEscape = modal->isVisible();
        auto* ok = child<tk::Button>(modal, "OKBtn");
        recommencerIsDefault = ok->isDefault() && modal->focusWidget() == ok;
        QTest::keyClick(ok, Qt::Key_Return);
    });
    QCOMPARE(Form1->award(), Award::champion);
    QVERIFY(openAfterEscape);
    QVERIFY(recommencerIsDefault);
    // The emptied tally shows that Enter really pressed "Recommencer" and did not merely close the
    // dialog.
    QCOMPARE(Form1->Memo4->text(), QString());
}

// The champion's own texts are written out, not made from the row's size:
// they must say the same number.
void TestFrame::championsWordsCountTheRow()
{
    // The index is the number, so french.at(8) is "Huit".
    const QStringList french{"Zéro", "Un",   "Deux", "Trois", "Quatre", "Cinq", "Six",
                             "Sept", "Huit", "Neuf", "Dix",   "Onze",   "Douze"};
    // Guards the at() below, which must not be asked for an index past the end of the list.
    QVERIFY(kTokens < french.size());
    for (const char* name : {"OKBottomDlg", "OKBottomDlg2", "OKBottomDlg3"}) {
        // Set back to null for each name, so that a missing dialog fails instead of passing on the
        // label of the one before.
        tk::Label* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name))
                shown = w->findChild<tk::Label*>(QStringLiteral("Label1"));
        QVERIFY(shown);
        // The space belongs to the check: without it a caption beginning with "80" would pass for
        // a row of 8.
        QVERIFY2(shown->caption().startsWith(QString::number(kTokens) + QLatin1Char(' ')),
                 qPrintable(shown->caption()));
    }
    const QString said = speech::phrase(speech::Event::champion);
    QVERIFY2(said.startsWith(french.at(kTokens) + QLatin1Char(' ')), qPrintable(said));
}

void TestFrame::championDialogLayouts_data()
{
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QRect>("button");

    const QStringList eight{"8 Grandipetis de gagné", "Tu es trés fort (e)"};
    const QColor purple(0x80, 0x00, 0xFF);
    for (const char* name : {"OKBottomDlg", "OKBottomDlg2", "OKBottomDlg3"})
        QTest::newRow(name) << name << "Grandipeti" << QSize(313, 178) << purple << eight
                            << QRect(104, 140, 105, 25);
    QTest::newRow("OKBottomDlg4") << "OKBottomDlg4"
                                  << "Dialogue" << QSize(313, 214) << QColor(Qt::blue)
                                  << QStringList{" BIG CHAMPION"} << QRect(104, 180, 113, 25);
}

// Examines the screen set's hidden instances, found by object name. Label1 and Label2 are looked
// for in turn and a missing one is passed over, so a dialog with a single label gives a list of
// one, as OKBottomDlg4's row expects.
void TestFrame::championDialogLayouts()
{
    QFETCH(QString, instance);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QColor, colour);
    QFETCH(QStringList, labels);
    QFETCH(QRect, button);

    tk::Form* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == instance)
            dialog = qobject_cast<tk::Form*>(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), caption);
    // QWidget::size() leaves out the window frame, so this is the client area and does not depend
    // on the window manager.
    QCOMPARE(dialog->size(), client);
    QCOMPARE(dialog->palette().color(QPalette::Window), colour);
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QStringList texts;
    for (const char* name : {"Label1", "Label2"})
        if (auto* label = dialog->findChild<tk::Label*>(QString::fromLatin1(name)))
            texts << label->caption();
    QCOMPARE(texts, labels);
    auto* ok = child<tk::Button>(dialog, "OKBtn");
    QCOMPARE(ok->text(), QStringLiteral("Recommencer"));
    QCOMPARE(ok->geometry(), button);
    QCOMPARE(ok->modalResult(), tk::Form::ModalOk);
}

void TestFrame::championDialogTitleBars_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<bool>("minimise");
    // The first three have the usual buttons, exercise 4's only the close box.
    QTest::addRow("exercise 1") << 1 << true;
    QTest::addRow("exercise 2") << 2 << true;
    QTest::addRow("exercise 3") << 3 << true;
    QTest::addRow("exercise 4") << 4 << false;
}

// The dialogs are built and never shown, since their flags and size limits can be read at once.
// The empty function passed to each is what it would call to begin again.
void TestFrame::championDialogTitleBars()
{
    QFETCH(int, exercise);
    QFETCH(bool, minimise);
    std::unique_ptr<tk::Form> dialog;
    switch (exercise) {
    case 1:
        dialog = std::make_unique<TOKBottomDlg>([] {});
        break;
    case 2:
        dialog = std::make_unique<TOKBottomDlg2>([] {});
        break;
    case 3:
        dialog = std::make_unique<TOKBottomDlg3>([] {});
        break;
    default:
        dialog = std::make_unique<TOKBottomDlg4>([] {});
    }
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // The conversion is needed because QCOMPARE wants two values of one type, and masking flags
    // gives flags.
    QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimise);
    // A fixed-size dialog is never maximisable.
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
}

void TestFrame::championDialogsLeaveNoPicturesBehind_data()
{
    QTest::addColumn<int>("exercise");
    for (int exercise = 1; exercise <= 4; ++exercise)
        QTest::addRow("exercise %d", exercise) << exercise;
}

void TestFrame::championDialogsLeaveNoPicturesBehind()
{
    // Each showing is a new dialog with a palette of its own, under which
    // the style files the drawings of its button: a pupil who wins again
    // and again must not fill the shared cache with dialogs long gone.
    QFETCH(int, exercise);
    // The callback is set before showModalOnce, which blocks until the dialog closes.
    const auto showOnce = [exercise] {
        // Painting the dialog into a picture makes the style draw its button, and so use the
        // cache; a dialog closed at once might never be painted, and the test would then prove
        // nothing.
        whenModalOpens([](QWidget* modal) {
            (void)modal->grab();
            closeByCloseBox(modal);
        });
        switch (exercise) {
        case 1:
            tk::showModalOnce<TOKBottomDlg>([] {});
            break;
        case 2:
            tk::showModalOnce<TOKBottomDlg2>([] {});
            break;
        case 3:
            tk::showModalOnce<TOKBottomDlg3>([] {});
            break;
        default:
            tk::showModalOnce<TOKBottomDlg4>([] {});
        }
    };
    // The four classes are added up, so the same check serves each row. The screen set's own
    // dialogs are in the sum, hence the comparison with a count taken beforehand.
    const auto dialogs = [] {
        return liveDialogs("TOKBottomDlg") + liveDialogs("TOKBottomDlg2") +
               liveDialogs("TOKBottomDlg3") + liveDialogs("TOKBottomDlg4");
    };
    const int dialogsBefore = dialogs();
    const CacheWitness witness;
    showOnce();
    // Counted after one showing, so that drawings cached once for good do not weigh on the result.
    const int before = witness.kept();
    // Enough showings for a small leak to tell: 1 KiB left by each would push out 200 tiles, and
    // kept() would fall by 200.
    for (int i = 0; i < 200; ++i)
        showOnce();
    QCOMPARE(witness.kept(), before);
    QCOMPARE(dialogs(), dialogsBefore);
}

void TestFrame::activationResetOnEveryShowing()
{
    openExercise1();
    QVERIFY(m_fixture->errors.isEmpty());
    QCOMPARE(Form1->Image2->source(), QStringLiteral("Mon.bmp"));
    QCOMPARE(litStars(Form1), QList<int>{});
    QVERIFY(Form1->Label7->isHidden());
    QVERIFY(!Form1->SpeedButton2->isEnabled());
    QVERIFY(Form1->SpeedButton3->isEnabled());

    // What the reset leaves alone: the feedback label and the mascot's state.
    Form1->Label6->setCaption(QStringLiteral("         Beurkkk...."));
    Form1->Label6->show();
    Form1->Label7->show();
    // Put out of step on purpose: the reset must reload the mascot's picture and yet leave it
    // disabled.
    Form1->Image2->setEnabled(false);
    Form1->Image2->loadFromFile(QStringLiteral("Mnon.bmp"));
    sommaireAndBack();
    QCOMPARE(Form1->Image2->source(), QStringLiteral("Mon.bmp"));
    QVERIFY(Form1->Label7->isHidden());
    QVERIFY(!Form1->Label6->isHidden());
    QCOMPARE(Form1->Label6->caption(), QStringLiteral("         Beurkkk...."));
    QVERIFY(!Form1->Image2->isEnabled());
}

// Loading Mon.bmp comes before the other steps of the reset, so its failure leaves the window as
// it was built: stars and Label7 showing, both style buttons enabled. The window opens all the
// same.
void TestFrame::missingMonAtFirstShowing()
{
    QFile::remove(m_fixture->filePath(QStringLiteral("Mon.bmp")));
    openExercise1();
    QCOMPARE(m_fixture->errors, QStringList{"Impossible d'ouvrir le fichier Mon.bmp"});
    QCOMPARE(litStars(Form1), stars(1));
    QVERIFY(!Form1->Label7->isHidden());
    QVERIFY(Form1->SpeedButton2->isEnabled());
    QVERIFY(Form1->SpeedButton3->isEnabled());
    QCOMPARE(Form1->Memo1->fontFace(), ExerciseFrame::bookFace);
    QVERIFY(Form1->isVisible());
}

void TestFrame::noActivationWhenAnErrorBoxOrTheDialogCloses()
{
    openExercise1();
    // Two short of a full row, so the award that follows lights a star without opening the dialog.
    Form1->Memo4->setText(tally(kTokens - 2));
    Form1->award();
    // The stars stay lit: no activation reset runs when a modal box closes.
    {
        // The braces end this watcher before the next one is made, so that the two never wait for
        // a box together.
        ModalWatcher watcher(closeByCloseBox);
        QCOMPARE(Form1->award(), Award::champion);
    }
    activate(Form1);
    QCOMPARE(litStars(Form1), stars(kTokens - 2));
    // Takes away the fixture's collector of errors, so that the next one opens a real message box.
    // The missing Mnon.bmp provokes it.
    tk::setErrorReporter({});
    ModalWatcher boxes([](QWidget* box) { pressBoxButton(box, QStringLiteral("OK")); });
    QFile::remove(m_fixture->filePath(QStringLiteral("Mnon.bmp")));
    QTest::keyClicks(Form1->Memo1, QStringLiteral("b"));
    click(Form1->Panel3);
    QCOMPARE(boxes.opened.size(), 1);
    activate(Form1);
    // Both stars are still lit after two modal boxes and two activations; a reset would have
    // hidden them.
    QCOMPARE(litStars(Form1), stars(kTokens - 2));
}

void TestFrame::letterStyleSwitch()
{
    openExercise1();
    // Typed before the switch, to show that a change of style keeps the text.
    QTest::keyClicks(Form1->Memo1, QStringLiteral("q"));
    click(Form1->SpeedButton3);
    QCOMPARE(Form1->Memo1->fontFace(), ExerciseFrame::grandfatherFace);
    QCOMPARE(Form1->Memo1->font().pixelSize(), 48);
    QCOMPARE(Form1->Memo3->fontFace(), ExerciseFrame::bookFace);
    QVERIFY(!Form1->SpeedButton3->isEnabled());
    QVERIFY(Form1->SpeedButton2->isEnabled());
    click(Form1->SpeedButton2);
    QCOMPARE(Form1->Memo1->fontFace(), ExerciseFrame::bookFace);
    QVERIFY(!Form1->SpeedButton2->isEnabled());
    QVERIFY(Form1->SpeedButton3->isEnabled());
    QCOMPARE(Form1->Memo1->text(), QStringLiteral("q"));
    // The style in force shows on its greyed button.
    const QPalette buttons = Form1->SpeedButton2->palette();
    QCOMPARE(buttons.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::blue));
    // The blue must be set for the enabled state only: a greyed button that was blue as well would
    // look like the one that can still be pressed.
    QVERIFY(buttons.color(QPalette::Disabled, QPalette::ButtonText) != QColor(Qt::blue));

    // The cursive is put in force before leaving, so that the return to the book face can only
    // come from the new showing.
    click(Form1->SpeedButton3);
    sommaireAndBack();
    QCOMPARE(Form1->Memo1->fontFace(), ExerciseFrame::bookFace);
    QVERIFY(!Form1->SpeedButton2->isEnabled());
}

// Form2 is opened as well, although the button pressed is Form1's: one press must hide both
// windows and leave the main menu.
void TestFrame::sommaireClosesBothLetterWindows()
{
    showAndActivate(Grandipeti);
    showAndActivate(Form2);
    showAndActivate(Form1);
    click(Form1->SpeedButton4);
    QVERIFY(Form1->isHidden());
    QVERIFY(Form2->isHidden());
    QVERIFY(Grandipeti->isVisible());
}

// Image2 and Label2 both raise Panel1, so moving from one to the other leaves it raised. Moving
// onto the background, Image1, flattens all three panels, including Panel3 and Panel4, which start
// raised.
void TestFrame::mascotHoverAndBackgroundFlattening()
{
    openExercise1();
    QCOMPARE(Form1->Panel1->bevelOuter(), tk::Bevel::None);
    QCOMPARE(Form1->Panel3->bevelOuter(), tk::Bevel::Raised);
    QCOMPARE(Form1->Panel4->bevelOuter(), tk::Bevel::Raised);
    hover(Form1->Image2);
    QCOMPARE(Form1->Panel1->bevelOuter(), tk::Bevel::Raised);
    hover(Form1->Label2);
    QCOMPARE(Form1->Panel1->bevelOuter(), tk::Bevel::Raised);
    hover(Form1->Image1, QPoint(20, 300));
    QCOMPARE(Form1->Panel1->bevelOuter(), tk::Bevel::None);
    QCOMPARE(Form1->Panel3->bevelOuter(), tk::Bevel::None);
    QCOMPARE(Form1->Panel4->bevelOuter(), tk::Bevel::None);
}

void TestFrame::disabledMascotTakesNoHover()
{
    openExercise1();
    Form1->Image2->setEnabled(false);
    hover(Form1->Image2);
    QCOMPARE(Form1->Panel1->bevelOuter(), tk::Bevel::None);
}

void TestFrame::backgroundDecodedOnceAndShared()
{
    // A window not shown yet holds no picture: start-up decodes nothing.
    QVERIFY(Form2->Image1->picture().isNull());
    openExercise1();
    showAndActivate(Form2);
    const QPixmap& first = Form1->Image1->picture();
    QCOMPARE(first.size(), QSize(800, 600));
    // Copies of a QPixmap that share their pixels have the same cache key, while a second decoding
    // would have another; equal keys therefore prove one shared picture, where equal sizes would
    // not.
    QCOMPARE(Form2->Image1->picture().cacheKey(), first.cacheKey());
    QCOMPARE(exerciseBackground().cacheKey(), first.cacheKey());
}

void TestFrame::backgroundLiesBeneathEveryWidget()
{
    openExercise1();
    // The window's widgets lie on its content area (the window itself at the
    // layout's size).
    QWidget* area = Form1->content();
    // Direct children only, because geometry() is relative to the parent: the centre of a deeper
    // widget would be a point in another widget's coordinates, not in those childAt() expects.
    for (QWidget* w : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == Form1->Image1 || w->isHidden())
            continue;
        const QPoint centre = w->geometry().center();
        // May be a child of the widget or another one lying over it; the check only rules out the
        // background and an empty place.
        QWidget* top = area->childAt(centre);
        QVERIFY2(top && top != Form1->Image1, qPrintable(w->objectName()));
    }
}

void TestFrame::windowStepsRunInsideAndAfterTheReset()
{
    ProbeWindow probe;
    // The cursive and the enabled button are what the reset must undo, so the two notes differ:
    // the own steps still see both, and the later hook sees the book face and the button disabled.
    probe.findChild<tk::Memo*>(QStringLiteral("Memo2"))
        ->setFontFace(ExerciseFrame::grandfatherFace);
    probe.SpeedButton2->setEnabled(true);
    probe.FormActivate();
    QCOMPARE(probe.seen,
             (QStringList{"own steps: Label7 hidden, stars hidden, Cotillion, book enabled",
                          "after: Label7 hidden, stars hidden, Times New Roman, book disabled"}));

    // Without Mon.bmp the reset stops at once, and the window's steps with it.
    probe.seen.clear();
    QFile::remove(m_fixture->filePath(QStringLiteral("Mon.bmp")));
    // Goes through runHandler, so that the failed load ends up in the fixture's errors instead of
    // leaving the test.
    tk::runHandler([&] { probe.FormActivate(); });
    QCOMPARE(probe.seen, QStringList{});
    QCOMPARE(m_fixture->errors, QStringList{"Impossible d'ouvrir le fichier Mon.bmp"});
}

// "Recommencer": the frame's steps around the window's own, whatever the
// window; without Mon.bmp the reset stops at its first step.
void TestFrame::windowStepsRunInsideTheChampionReset()
{
    ProbeWindow probe;
    auto* letter = probe.findChild<tk::Memo*>(QStringLiteral("Memo1"));
    probe.hideStars();
    probe.Memo4->setText(tally(3));
    probe.Label7->show();
    letter->setText(QStringLiteral("b"));
    probe.seen.clear();
    probe.championReset();
    // The order shown: Label7 is hidden before the box is emptied, the tally and the last star go
    // after it, and the window's own hook comes last, when all is clear.
    QCOMPARE(probe.seen, (QStringList{"box emptied: Label7 hidden, tally 3, 1 lit",
                                      "after the reset: Label7 hidden, tally 0, 0 lit"}));
    QCOMPARE(probe.Image2->source(), QStringLiteral("Mon.bmp"));
    QCOMPARE(probe.focusWidget(), static_cast<QWidget*>(letter));

    letter->setText(QStringLiteral("b"));
    // Cleared after setText, which has just recorded a change of its own.
    probe.seen.clear();
    probe.Memo4->setText(tally(3));
    probe.Label7->show();
    QFile::remove(m_fixture->filePath(QStringLiteral("Mon.bmp")));
    tk::runHandler([&] { probe.championReset(); });
    QCOMPARE(probe.seen, QStringList{});
    // Label7 and the tally are as they were set, so the reset stopped before changing either.
    QVERIFY(!probe.Label7->isHidden());
    QCOMPARE(probe.Memo4->text(), tally(3));
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
