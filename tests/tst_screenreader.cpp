// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told as a child plays, read where Qt hands it to
// the desktop's bridge: what appears on the screen is announced without the
// focus moving (the instruction of a window, the item drawn with the case to
// write, the result with the reward and the tokens won, the champion, the
// quit question), the texts of one moment as one announcement; a text that
// only passes through a box (the draw's number before its letter) is never
// told; the voice stays quiet while a screen reader speaks. It runs in an X
// display on an accessibility bus of its own (tests/CMakeLists.txt).
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Grapi.h"
#include "speech/Voice.h"
#include "support/RecordingVoice.h"
#include "support/ScreenSetFixture.h"
#include "support/SentenceRecords.h"
#include "toolkit/Accessible.h"
#include "toolkit/Activation.h"
#include "toolkit/ScreenReader.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QProcess>
#include <QtTest>

using namespace testing;

namespace {

struct Told {
    QAccessible::Event type;
    QPointer<QObject> object;
    QString text; // the announcement, or the text a text event inserts
};

QList<Told>& told()
{
    static QList<Told> events;
    return events;
}

// Stands where Qt's bridge to the desktop stands.
void record(QAccessibleEvent* event)
{
    QString text;
    switch (event->type()) {
    case QAccessible::TextInserted:
        text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        break;
    case QAccessible::TextUpdated:
        text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    case QAccessible::Announcement:
        text = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        break;
#endif
    case QAccessible::ObjectShow:
    case QAccessible::NameChanged:
        if (QAccessibleInterface* iface = event->accessibleInterface())
            text = iface->text(QAccessible::Name);
        break;
    default:
        break;
    }
    told().append({event->type(), event->object(), text});
}

// The announcements told since the last call.
QStringList announced()
{
    QTest::qWait(0);
    QStringList texts;
    for (const Told& t : told()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (t.type == QAccessible::Announcement)
            texts << t.text;
#else
        // A notification said as it shows.
        if (t.type != QAccessible::ObjectShow || !t.object)
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(t.object);
        if (iface && iface->role() == QAccessible::Notification)
            texts << t.text;
#endif
    }
    told().clear();
    return texts;
}

// The text events of one box since the last call.
QList<Told> textEventsOf(QObject* box)
{
    QTest::qWait(0);
    QList<Told> events;
    for (const Told& t : told())
        if (t.object == box &&
            (t.type == QAccessible::TextInserted || t.type == QAccessible::TextRemoved ||
             t.type == QAccessible::TextUpdated))
            events << t;
    return events;
}

const QString kCheck = QStringLiteral(", puis clique sur le gros chat pour vérifier ta réponse.");
const QString kShift = QStringLiteral(" Pour une majuscule, garde la touche Maj appuyée, la grosse "
                                      "flèche vers le haut, pendant que tu tapes la lettre.");

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A recorder where the bridge would be, then the program's own watch
        // in front of it, as at start-up.
        QAccessible::installUpdateHandler(&record);
        tk::installAccessibility();
        // Qt's bridge is there on a desktop's accessibility bus only: this
        // suite runs on one (on-accessibility-bus.sh), its offscreen run
        // has nothing to hear.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("no accessibility bus for the offscreen platform");
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    }
    void init()
    {
        speech::setScreenReaderSink([](const QString& phrase) { tk::announce(nullptr, phrase); });
        m_fixture = std::make_unique<ScreenSetFixture>();
        m_fixture->writeAllPictures();
        m_fixture->writeFile(QStringLiteral("Mot.txt"), "chat\r\nBUS\r\n");
        m_fixture->writeFile(QStringLiteral("adresse.adr"),
                             sentenceRecord("le chat dor", "le chat dort"));
        showAndActivate(Grandipeti);
        announced();
    }
    void cleanup()
    {
        m_fixture.reset();
        speech::setScreenReaderSink(nullptr);
        speech::setScreenReaderRunning(false);
        speech::setVoice(nullptr);
        told().clear();
    }

    void whatAppearsIsAnnounced_data();
    void whatAppearsIsAnnounced();
    void saidOnceTheWindowIsInFront();
    void theDrawsNumberIsNeverTold_data();
    void theDrawsNumberIsNeverTold();
    void theFocusedControlsNewName();
    void theVoiceStaysQuietWhileAScreenReaderSpeaks();
    void aScreenReaderIsSeenComingAndGoing();

private:
    void play(const QString& step);

    std::unique_ptr<ScreenSetFixture> m_fixture;
};

void TestScreenReader::play(const QString& step)
{
    if (step == "open 1")
        showAndActivate(Form1);
    else if (step == "open 2")
        showAndActivate(Form2);
    else if (step == "open 3")
        showAndActivate(Form111);
    else if (step == "open 4")
        showAndActivate(Form1111);
    else if (step == "draw b") {
        m_fixture->forceDraws({0});
        click(Form1->isVisible() ? Form1->SpeedButton1 : Form2->SpeedButton1);
    } else if (step == "MAJUSCULE")
        click(Form1->Panel3);
    else if (step == "MINUSCULE")
        click(Form1->Panel4);
    else if (step == "all but one won") {
        auto* shown = static_cast<ExerciseFrame*>(QApplication::activeWindow());
        // Every token but the last won already: the tally holds a "1" for each.
        shown->Memo4->setText(tallyBeforeTheChampion());
        announced();
    } else if (step == "new word")
        click(Form111->Button2);
    else if (step.startsWith("answer ")) {
        tk::Form* form = Form2->isVisible()     ? static_cast<tk::Form*>(Form2)
                         : Form111->isVisible() ? static_cast<tk::Form*>(Form111)
                                                : static_cast<tk::Form*>(Form1111);
        typeText(child(form, "Memo2"), step.mid(7));
        click(child(form, "Image2"));
    } else if (step == "quit")
        click(Grandipeti->Image1);
    else
        QFAIL(qPrintable("no step " + step));
}

void TestScreenReader::whatAppearsIsAnnounced_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("announced"); // after the last step

    QTest::newRow("exercise 1 opens")
        << "open 1"
        << QStringList{
               "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une minuscule."};
    QTest::newRow("a letter drawn")
        << "open 1|draw b" << QStringList{"bé. Cette lettre est une majuscule ou une minuscule ?"};
    QTest::newRow("a right answer, its reward and the tokens, as one")
        << "open 1|draw b|MINUSCULE"
        << QStringList{"Bravo... Bonne réponse ! Tu as gagné un Grandipeti. " + tokensWonSaid(1)};
    QTest::newRow("a wrong answer")
        << "open 1|draw b|MAJUSCULE"
        << QStringList{
               "Beurk ! Ce n'est pas la bonne réponse. Choisis une autre lettre au hasard."};
    QTest::newRow("exercise 2: the case to write")
        << "open 2|draw b"
        << QStringList{"bé minuscule. Quelle est la majuscule de cette lettre ? Tape-la" + kCheck +
                       kShift};
    QTest::newRow("exercise 2: a right answer")
        << "open 2|draw b|answer B"
        << QStringList{"Bravo... Bonne réponse ! Tu as gagné un Grandipeti. " + tokensWonSaid(1)};
    QTest::newRow("exercise 3: a word and its case")
        << "open 3|new word"
        << QStringList{"Le mot chat, qui s'écrit : cé ; ache ; a ; té. Écris-le en majuscules" +
                       kCheck + kShift};
    QTest::newRow("exercise 4: its sentence")
        << "open 4"
        << QStringList{"Il faut corriger cette phrase : le chat dor. Écris-la sans faute" + kCheck +
                       kShift};
    QTest::newRow("the champion, with the praise")
        << "open 1|draw b|all but one won|MINUSCULE"
        << QStringList{"Bravo... Bonne réponse ! Tu as gagné un Grandipeti. Huit Grandipetis de "
                       "gagné ! Tu es très fort !"};
    QTest::newRow("the big champion")
        << "open 4|all but one won|answer le chat dort"
        << QStringList{"Bravo... Bonne réponse ! Tu as gagné un Grandipeti. Big champion !"};
    QTest::newRow("the quit question")
        << "quit" << QStringList{"Oh là là... Tu veux vraiment me quitter ?"};
}

void TestScreenReader::whatAppearsIsAnnounced()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, announced);

    // A box or a dialog is heard from inside its loop, then answered.
    QStringList heard;
    bool modal = false;
    const ModalWatcher watcher([&](QWidget* box) {
        modal = true;
        // Said once the box is in front, which the window system may take
        // its time over.
        // The box is answered whatever came, so that its loop ends.
        for (QDeadlineTimer patience(10000); heard.isEmpty() && !patience.hasExpired();) {
            QTest::qWait(20);
            heard += ::announced();
        }
        if (qobject_cast<QMessageBox*>(box))
            pressBoxButton(box, QStringLiteral("Non"));
        else
            pressRecommencer(box);
    });
    const QStringList all = steps.split('|');
    for (const QString& step : all) {
        ::announced();
        play(step);
    }
    if (!modal)
        heard = ::announced();
    QCOMPARE(heard, announced);
    QCOMPARE(m_fixture->takeErrors(), QStringList());
}

void TestScreenReader::saidOnceTheWindowIsInFront()
{
    // The program opens exercise 4, and the window system is slow to bring
    // it in front: its sentence waits for it, rather than go to the menu
    // still in front or amid the screen reader's flood of the opening.
    Form1111->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1111));
    QVERIFY(!Form1111->isActiveWindow());
    tk::programActivates(Form1111);
    QCOMPARE(announced(), QStringList());
    activate(Form1111);
    QTRY_VERIFY(Form1111->isActiveWindow());
    QStringList heard;
    QTRY_VERIFY((heard += announced(), !heard.isEmpty()));
    QCOMPARE(heard, QStringList{"Il faut corriger cette phrase : le chat dor. Écris-la sans faute" +
                                kCheck + kShift});
    // A window system that never brings it in front: said all the same,
    // once the wait is over.
    activate(Grandipeti);
    QTRY_VERIFY(Grandipeti->isActiveWindow());
    announced();
    tk::announce(Form1111, QStringLiteral("Bonjour"));
    QCOMPARE(announced(), QStringList());
    heard.clear();
    QTRY_VERIFY_WITH_TIMEOUT((heard += announced(), !heard.isEmpty()), 10000);
    QCOMPARE(heard, QStringList{QStringLiteral("Bonjour")});
}

void TestScreenReader::theDrawsNumberIsNeverTold_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("exercise 1") << "Form1";
    QTest::newRow("exercise 2") << "Form2";
}

void TestScreenReader::theDrawsNumberIsNeverTold()
{
    QFETCH(QString, window);
    ExerciseFrame* form = exerciseWindow(window);
    showAndActivate(form);
    auto* box = child<tk::Memo>(form, "Memo1");
    auto* draw = child(form, "SpeedButton1");
    // Rows 1 and 36: "b", then "K" in place of it.
    m_fixture->forceDraws({0, 35});
    told().clear();
    click(draw);
    QTest::qWait(0);
    click(draw);
    QCOMPARE(box->text(), QStringLiteral("K"));
    QStringList inserted;
    for (const Told& t : textEventsOf(box))
        inserted << t.text;
    QCOMPARE(inserted, QStringList({"b", "K"}));
    // Nor in any name or announcement.
    for (const Told& t : told())
        QVERIFY2(!t.text.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(t.text));
}

void TestScreenReader::theFocusedControlsNewName()
{
    showAndActivate(Form1);
    m_fixture->forceDraws({0});
    click(Form1->SpeedButton1);
    QCOMPARE(QApplication::focusWidget(), Form1->Memo1);
    QTest::qWait(0);
    const auto namesTold = [] {
        QStringList names;
        for (const Told& t : told())
            if (t.type == QAccessible::NameChanged && t.object == Form1->Memo1)
                names << t.text;
        return names;
    };
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Qt's event would reach the screen reader without the name: it comes
    // once the focus has left, and only refreshes the name kept of it.
    QCOMPARE(namesTold(), QStringList());
    Form1->Panel3->setFocus(Qt::TabFocusReason);
    QCOMPARE(namesTold(), QStringList({"Lettre : b"}));
#else
    QCOMPARE(namesTold(), QStringList({"Lettre : b"}));
#endif
}

void TestScreenReader::theVoiceStaysQuietWhileAScreenReaderSpeaks()
{
    QStringList said;
    speech::setVoice(std::make_unique<RecordingVoice>(&said));
    showAndActivate(Form1);
    said.clear();
    m_fixture->forceDraws({0, 0});
    click(Form1->SpeedButton1);
    QCOMPARE(said, QStringList({"bé. Cette lettre est une majuscule ou une minuscule ?"}));

    said.clear();
    announced();
    speech::setScreenReaderRunning(true);
    click(Form1->SpeedButton1);
    hover(Form1->Panel3);
    QCOMPARE(said, QStringList());
    QCOMPARE(announced(), QStringList({"bé. Cette lettre est une majuscule ou une minuscule ?"}));

    // The voice back, the score follows its praise.
    speech::setScreenReaderRunning(false);
    click(Form1->Panel4);
    QCOMPARE(said, QStringList(
                       {"Bravo... Bonne réponse ! Tu as gagné un Grandipeti.", tokensWonSaid(1)}));
}

// A screen reader takes the keyboard through the bus; a client that holds
// keystroke listeners, as Orca does, stands for one here.
void TestScreenReader::aScreenReaderIsSeenComingAndGoing()
{
    QList<bool> seen;
    tk::watchScreenReader([&](bool running) { seen << running; });
    QTRY_COMPARE_WITH_TIMEOUT(seen, QList<bool>({false}), 20000);

    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import pyatspi\n"
                                 "pyatspi.Registry.registerKeystrokeListener(\n"
                                 "    lambda event: False, kind=(pyatspi.KEY_PRESSED_EVENT,),\n"
                                 "    mask=pyatspi.allModifiers())\n"
                                 "pyatspi.Registry.start()\n")});
    QVERIFY(reader.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(seen, QList<bool>({false, true}), 20000);
    // Gone without giving its listeners back, as a screen reader that
    // crashed: the bus still lists them.
    reader.kill();
    reader.waitForFinished();
    QTRY_COMPARE_WITH_TIMEOUT(seen, QList<bool>({false, true, false}), 20000);
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
