// SPDX-License-Identifier: GPL-3.0-or-later
// What every window tells the voice, played as a child plays, with a
// recording voice in place of the engine; and with the voice off, windows
// that say nothing and listen to no click on their texts.
#include "frame/Bravo1.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "speech/Phrases.h"
#include "speech/Voice.h"
#include "support/RecordingVoice.h"
#include "support/ScreenSetFixture.h"
#include "support/SentenceRecords.h"
#include "toolkit/Image.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>
#include <QEnterEvent>
#include <QtTest>

using namespace testing;

namespace {

// It begins with a comma because the rows glue it to an unfinished instruction: "Tape-la" +
// kCheck, or "Écris-le en majuscules" + kCheck. The instructions of exercises 2, 3 and 4 share it;
// exercise 1 has no check to ask for, its answer being a click.
const QString kCheck = QStringLiteral(", puis clique sur le gros chat pour vérifier ta réponse.");
// How to type a capital, said where one is asked for.
const QString kShift = QStringLiteral(" Pour une majuscule, garde la touche Maj appuyée, la grosse "
                                      "flèche vers le haut, pendant que tu tapes la lettre.");
// The praise, then the score.
const QStringList kRight{"Bravo... Bonne réponse ! Tu as gagné un Grandipeti.", tokensWonSaid(1)};
// Heard in exercises 2 to 4, where a typed answer stays in its box to be corrected. Exercise 1 has
// another sentence, which sends the child to draw a new letter.
const QString kWrongTyped = QStringLiteral(
    "Beurk ! Ce n'est pas la bonne réponse. Corrige-la, puis clique encore sur le gros chat.");

// The help as it is read out: its lines run on, the rules of hyphens unsaid.
const QString kHelpSaid =
    QStringList{"Grandipeti, version un point zéro.",
                "Il y a trois exercices :",
                "Exercice numéro 1 : est-ce une majuscule ou une minuscule ?",
                "Très facile.",
                "Tu dois simplement deviner si la lettre affichée est une majuscule",
                "ou une minuscule. Tu peux choisir deux types d'écriture :",
                "les lettres comme dans les livres,",
                "ou",
                "les lettres comme grand-père, plus difficile.",
                "Tu peux aussi écrire au clavier la lettre de ton choix.",
                "À chaque bonne réponse, tu gagnes un Grandipeti.",
                "Exercice numéro 2 : trouvez la majuscule ou la minuscule d'une lettre.",
                "Facile.",
                "Tu dois écrire en majuscule  la lettre qui est affichée en minuscule.",
                "ou",
                "Tu dois écrire en minuscule la lettre qui est affichée en majuscule.",
                "Tu peux écrire toi-même la lettre.",
                "Quand tu as tapé au clavier une lettre, clique sur Grandipeti pour",
                "savoir",
                "si tu as bien répondu.",
                "À chaque bonne réponse, tu gagnes un Grandipeti.",
                "Exercice numéro 3 : mettre un mot en majuscule ou en minuscule.",
                "Après un clic sur « Nouveau mot » :",
                "Tu dois écrire en majuscule le mot affiché en minuscule",
                "ou",
                "Tu dois écrire en minuscule le mot affiché en majuscule.",
                "Clique sur Grandipeti pour savoir si tu as bien répondu.",
                "À chaque bonne réponse, tu gagnes un Grandipeti.",
                "Exercice numéro 4 : corriger la phrase.",
                "Après un clic sur « Nouvelle phrase » :",
                "Une nouvelle phrase s'affiche.",
                "Tu dois corriger cette phrase en rajoutant des lettres",
                "majuscules quand c'est nécessaire.",
                "Il faut savoir que :",
                "Une phrase commence toujours par une lettre majuscule.",
                "Un nom propre commence toujours avec une majuscule, comme un nom ou une ville.",
                "Si tu ne sais pas, c'est le moment d'ouvrir le dictionnaire.",
                "À chaque bonne réponse, tu gagnes un Grandipeti.",
                "Allez... Maintenant... Au travail !"}
        .join(' ');
} // namespace

// Windows are driven by named steps, and what they say is compared with lists of sentences.
// RecordingVoice writes into m_said, play() turns a step's name into a hover, a click, a focus
// change or typed keys, and each test empties m_said just before the action it judges. Most cases
// are rows of said_data; the longer stories, such as champion dialogs, focus and the voice off,
// have tests of their own.
class TestVoiceWindows : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each row of a data-driven one,
    // so a row finds a new fixture, new files and a new recorder, whatever the row before it did.
    void init()
    {
        // One test object serves the whole run, so the list still holds the words of the row
        // before.
        m_said.clear();
        // The recorder is given the address of m_said and writes there as long as it is the voice
        // in force. speech takes ownership of it, and cleanup() has it let go.
        speech::setVoice(std::make_unique<RecordingVoice>(&m_said));
        m_fixture = std::make_unique<ScreenSetFixture>();
        m_fixture->writeAllPictures();
        // Words are drawn by their place counted from 0: "word 3" gives velo and "word 4" gives
        // BUS. Adding or moving a line here changes what the rows of exercise 3 must expect.
        m_fixture->writeFile(QStringLiteral("Mot.txt"), "un\r\ndeux\r\ntrois\r\nvelo\r\nBUS\r\n");
        // Each record pairs the faulty sentence, which is shown, with the right one, which is
        // expected. Exercise 4 opens on the first pair, and "sentence 2" brings the second.
        m_fixture->writeFile(QStringLiteral("adresse.adr"),
                             sentenceRecord("le chat dor", "le chat dort") +
                                 sentenceRecord("il pleu", "il pleut"));
        // Every test starts from the menu in front, its greeting already in m_said.
        // menuGreetsAndWelcomesBack reads that greeting; the others clear it before they compare
        // anything.
        showAndActivate(Grandipeti);
    }
    // Runs after each row too, even one that failed. The fixture goes while the recorder is still
    // in place, the reverse of the order in init(), and the voice goes last.
    void cleanup()
    {
        m_fixture.reset();
        speech::setVoice(nullptr);
    }

    // Qt Test pairs a slot with the one of the same name ending in _data, runs the latter first,
    // then calls the test once for each row it made.
    void said_data();
    void said();
    void championSaid();
    void bigChampionThenWhatToDo();
    void clicksKeepWhatTheyDid();
    void heardBoxesGiveTheFocusBack_data();
    void heardBoxesGiveTheFocusBack();
    void menuGreetsAndWelcomesBack();
    void nothingWithTheVoiceOff();

private:
    void play(const QString& step);
    // For buttons that say their name when pointed at, so that only the click's words stay in
    // m_said.
    void pointThenClick(QWidget* button);
    // Filled from outside, by the recorder's pointer, in the order the sentences are said. It must
    // stay at the same address while a recorder is in force.
    QStringList m_said;
    // Held by pointer so that init() can make a new one for each row, and so that
    // nothingWithTheVoiceOff can replace it halfway through.
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

// As a child clicks a button: the pointer comes to it first. What the
// pointing says is the pointing's, not the click's.
void TestVoiceWindows::pointThenClick(QWidget* button)
{
    hover(button);
    // Without this, "open 3|word 3" would give "Nouveau mot" before the word itself: said() clears
    // between steps, not inside one.
    m_said.clear();
    click(button);
}

// The steps a row plays, by name; "|" chains them. Only what the last step
// makes said is compared.
void TestVoiceWindows::play(const QString& step)
{
    // Names are matched whole, except the steps that carry an argument after a prefix, such as
    // "draw 26" or "type 3 VEl", where mid() cuts the prefix off by its length. A name that
    // matches nothing reaches QFAIL at the end of the chain, which marks the test failed but
    // returns from play() alone; the caller goes on with its next step.
    if (step == "point at exercise 1")
        hover(Grandipeti->Panel1);
    else if (step == "point at exercise 2")
        hover(Grandipeti->Panel2);
    else if (step == "point at exercise 3")
        hover(Grandipeti->Panel5);
    else if (step == "point at exercise 4")
        hover(Grandipeti->Panel6);
    else if (step == "point at the exit")
        hover(Grandipeti->Image1);
    else if (step == "point at the window")
        hover(Grandipeti, QPoint(5, 5));
    else if (step == "point at help")
        hover(Grandipeti->Button1);
    else if (step == "click the exit") {
        // The answer is prepared before the click, since the modal box opens inside that click: a
        // line placed after it would come too late to press "Non".
        whenModalOpens([](QWidget* box) { pressBoxButton(box, QStringLiteral("Non")); });
        click(Grandipeti->Image1);
    } else if (step == "point at Oui then Non") {
        // Both buttons are pointed at while the box is still open, then "Non" closes it. The row
        // that plays this expects the question, "Oui", "Non" and the menu's welcome, so the press
        // itself adds no second "Non".
        whenModalOpens([](QWidget* box) {
            for (const char* name : {"Oui", "Non"})
                hover(child<QPushButton>(box, name));
            pressBoxButton(box, QStringLiteral("Non"));
        });
        click(Grandipeti->Image1);
    } else if (step == "Tab to exercise 1")
        Grandipeti->Panel1->setFocus(Qt::TabFocusReason);
    else if (step == "Tab to the exit")
        Grandipeti->Image1->setFocus(Qt::TabFocusReason);
    else if (step == "AIDE focused by the program")
        Grandipeti->Button1->setFocus(Qt::OtherFocusReason);
    else if (step == "click QUITTER")
        click(Grandipeti->Label3);
    else if (step == "click Exercice 1")
        click(Grandipeti->Label1);
    else if (step == "AIDE")
        click(Grandipeti->Button1);
    else if (step == "OK")
        click(OKBottomDlg1->OKBtn);
    else if (step == "point at OK")
        hover(OKBottomDlg1->OKBtn);
    else if (step == "click the help")
        click(OKBottomDlg1->Memo1->viewport());
    else if (step == "back to the menu")
        showAndActivate(Grandipeti);
    else if (step == "write over the help") {
        // With everything selected, the first key typed replaces the help. Three lines result:
        // "Bonjour", "------" and "à demain". A click then reads "Bonjour à demain": the lines run
        // on with a space, and the line of hyphens is passed over.
        OKBottomDlg1->Memo1->selectAll();
        typeText(OKBottomDlg1->Memo1, QStringLiteral("Bonjour"));
        QTest::keyClick(OKBottomDlg1->Memo1, Qt::Key_Return);
        typeText(OKBottomDlg1->Memo1, QStringLiteral("------"));
        QTest::keyClick(OKBottomDlg1->Memo1, Qt::Key_Return);
        typeText(OKBottomDlg1->Memo1, QStringLiteral("à demain"));
    } else if (step == "open 1")
        showAndActivate(Form1);
    else if (step == "open 2")
        showAndActivate(Form2);
    else if (step == "open 3")
        showAndActivate(Form111);
    else if (step == "open 4")
        showAndActivate(Form1111);
    else if (step.startsWith("draw ")) {
        // Row n of the letter table comes from the draw n - 1.
        m_fixture->forceDraws({step.mid(5).toInt() - 1});
        // One step serves exercises 1 and 2, and Form1 wins when it is visible. "draw 26" forces
        // the draw 25 and shows row 26 of the table, a capital A; "draw 1" forces 0 and shows a
        // small b.
        click(Form1->isVisible() ? Form1->SpeedButton1 : Form2->SpeedButton1);
    } else if (step == "MAJUSCULE")
        click(Form1->Panel3);
    else if (step == "MINUSCULE")
        click(Form1->Panel4);
    else if (step == "point at MAJUSCULE")
        hover(Form1->Panel3);
    else if (step == "point at MINUSCULE")
        hover(Form1->Panel4);
    else if (step == "point at the draw button")
        hover(Form1->isVisible() ? Form1->SpeedButton1 : Form2->SpeedButton1);
    else if (step == "point at the book letters")
        hover(Form1->SpeedButton2);
    else if (step == "point at the grandfather's letters")
        hover(Form1->SpeedButton3);
    else if (step == "choose the grandfather's letters")
        click(Form1->SpeedButton3);
    else if (step == "point at Sommaire")
        hover(Form1->SpeedButton4);
    else if (step == "opened under the pointer") {
        // A window shown under a pointer at rest: the buttons there get
        // their enter events, and no move.
        for (QWidget* button : {static_cast<QWidget*>(Form1->SpeedButton1),
                                static_cast<QWidget*>(Form1->SpeedButton2)}) {
            // Built by hand because hover() brings the pointer over the widget, while here only
            // the arrival must be told. sendEvent delivers it before returning, so an event on the
            // stack is enough.
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(button, &enter);
        }
    } else if (step == "point at Nouveau mot")
        hover(Form111->Button2);
    else if (step == "Tab to Nouveau mot")
        Form111->Button2->setFocus(Qt::TabFocusReason);
    else if (step == "focus set on Nouveau mot")
        Form111->Button2->setFocus(Qt::OtherFocusReason);
    else if (step == "point at the mascot 1")
        hover(Form1->Image2);
    else if (step == "point at the mascot 2")
        hover(Form2->Image2);
    else if (step == "Tab to the mascot 3")
        Form111->Image2->setFocus(Qt::TabFocusReason);
    else if (step == "Tab to MINUSCULE")
        Form1->Panel4->setFocus(Qt::TabFocusReason);
    else if (step == "point at Nouvelle phrase")
        hover(Form1111->Button2);
    else if (step == "point at the background 1")
        hover(Form1->Image1, QPoint(5, 300));
    else if (step == "click the letter 1")
        click(Form1->Memo1->viewport());
    else if (step == "click the question 1")
        click(Form1->Label2);
    else if (step.startsWith("answer 2 "))
        typeText(Form2->Memo2, step.mid(9)), click(Form2->Image2);
    else if (step == "click the letter 2")
        click(Form2->Memo1->viewport());
    else if (step.startsWith("type 2 "))
        typeText(Form2->Memo2, step.mid(7));
    else if (step == "erase 2")
        QTest::keyClick(Form2->Memo2, Qt::Key_Backspace);
    else if (step == "click the answer 2")
        click(Form2->Memo2->viewport());
    else if (step == "click the case word 2")
        click(Form2->Label3);
    else if (step.startsWith("word ")) {
        // The number goes through as it is, without the minus one of "draw". "word 140" is
        // therefore far past the five words of Mot.txt, which is what its row wants.
        m_fixture->forceDraws({step.mid(5).toInt()});
        // Pointing at this button says "Nouveau mot", so its words must be dropped before the
        // click that draws.
        pointThenClick(Form111->Button2);
    } else if (step.startsWith("answer 3 "))
        typeText(Form111->Memo2, step.mid(9)), click(Form111->Image2);
    else if (step == "click the word")
        click(Form111->Memo1->viewport());
    else if (step.startsWith("type 3 "))
        typeText(Form111->Memo2, step.mid(7));
    else if (step == "click the answer 3")
        click(Form111->Memo2->viewport());
    else if (step == "click the task 3")
        click(Form111->Label3);
    else if (step.startsWith("sentence ")) {
        // Passed on unchanged as well: "sentence 2" forces the draw 2, which shows "il pleu", the
        // second record.
        m_fixture->forceDraws({step.mid(9).toInt()});
        pointThenClick(Form1111->Button2);
    } else if (step.startsWith("answer 4 "))
        typeText(Form1111->Memo2, step.mid(9)), click(Form1111->Image2);
    else if (step == "click the sentence")
        click(Form1111->Memo1->viewport());
    else if (step.startsWith("type 4 "))
        typeText(Form1111->Memo2, step.mid(7));
    else if (step == "click the answer 4")
        click(Form1111->Memo2->viewport());
    else if (step == "click the feedback 4")
        click(Form1111->Label6);
    else
        QFAIL(qPrintable("no step " + step));
}

// Steps are plain names, not widgets or functions, because the rows are made before init() has run
// for any of them. The earlier steps of a row bring the windows into a state; the list is then
// matched exactly, in order and in number, so an empty list means that the last step must be
// silent.
void TestVoiceWindows::said_data()
{
    // The names and types of both columns must agree with the QFETCH lines in said(), or the row's
    // data cannot be fetched.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("said");

    // The main menu.
    QTest::newRow("menu: exercise 1")
        << "point at exercise 1"
        << QStringList{"Exercice numéro 1 : est-ce une majuscule ou une minuscule ?"};
    QTest::newRow("menu: exercise 2")
        << "point at exercise 2"
        << QStringList{"Exercice numéro 2 : trouver la majuscule ou la minuscule d'une lettre."};
    QTest::newRow("menu: exercise 3")
        << "point at exercise 3"
        << QStringList{"Exercice numéro 3 : mettre un mot en majuscule ou en minuscule."};
    QTest::newRow("menu: exercise 4")
        << "point at exercise 4" << QStringList{"Exercice numéro 4 : corriger la phrase."};
    // The first pointing speaks, but its words are cleared between the steps. What is compared is
    // the second one, on an entry the pointer never left.
    QTest::newRow("menu: resting on an entry says it once")
        << "point at exercise 4|point at exercise 4" << QStringList{};
    // Going by the window's bare corner counts as leaving the entry, so coming back to it speaks
    // again.
    QTest::newRow("menu: back on an entry after the window")
        << "point at exercise 4|point at the window|point at exercise 4"
        << QStringList{"Exercice numéro 4 : corriger la phrase."};
    // The pointer is sent elsewhere first, so that reaching the button is a real arrival wherever
    // the pointer was.
    QTest::newRow("menu: AIDE") << "point at the window|point at help" << QStringList{"Aide"};
    // The focus a window opens with is not the child's move: only Tab is.
    QTest::newRow("menu: AIDE focused by the program")
        << "AIDE focused by the program" << QStringList{};
    QTest::newRow("menu: Tab to exercise 1")
        << "Tab to exercise 1"
        << QStringList{"Exercice numéro 1 : est-ce une majuscule ou une minuscule ?"};
    QTest::newRow("menu: Tab to the exit") << "Tab to the exit" << QStringList{"Quitter"};
    QTest::newRow("menu: QUITTER") << "point at the exit" << QStringList{"Quitter"};
    // "Non" keeps the child in the menu, which says so.
    QTest::newRow("menu: the quit question")
        << "click the exit"
        << QStringList{"Oh là là... Tu veux vraiment me quitter ?",
                       "Te revoilà au menu. Choisis un exercice."};
    QTest::newRow("menu: the quit box's buttons")
        << "point at Oui then Non"
        << QStringList{"Oh là là... Tu veux vraiment me quitter ?", "Oui", "Non",
                       "Te revoilà au menu. Choisis un exercice."};
    // The label only reads itself. The question about leaving belongs to Image1, which "click the
    // exit" uses.
    QTest::newRow("menu: the QUITTER label clicked") << "click QUITTER" << QStringList{"Quitter"};
    QTest::newRow("menu: a label clicked")
        << "click Exercice 1" << QStringList{"Exercice numéro 1"};

    // The help.
    QTest::newRow("help: opened") << "AIDE" << QStringList{kHelpSaid};
    // Opening the help reads it as well, but that reading is cleared before the click, so a single
    // copy here comes from the click alone.
    QTest::newRow("help: its text clicked") << "AIDE|click the help" << QStringList{kHelpSaid};
    // Its reading stops with the window, and the menu says nothing more.
    QTest::newRow("help: OK stops its reading") << "AIDE|OK" << QStringList{QString()};
    QTest::newRow("help: the pointer on OK") << "AIDE|point at OK" << QStringList{"OK"};
    // Closing the window does not use up the reading: each opening starts it again from the top.
    QTest::newRow("help: opened again") << "AIDE|OK|AIDE" << QStringList{kHelpSaid};
    // Here the help is never closed, only left behind the menu. Coming back in front is enough for
    // it to be read whole again.
    QTest::newRow("help: back in front after the menu")
        << "AIDE|back to the menu|AIDE" << QStringList{kHelpSaid};
    QTest::newRow("help: its text as the child left it")
        << "AIDE|write over the help|click the help" << QStringList{"Bonjour à demain"};

    // Exercise 1.
    QTest::newRow("1: opened")
        << "open 1"
        << QStringList{
               "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une minuscule."};
    // The letter's name comes without its case, because the case is the very thing asked. Exercise
    // 2 asks for the other form and so does say it.
    QTest::newRow("1: a small letter drawn")
        << "open 1|draw 1" << QStringList{"bé. Cette lettre est une majuscule ou une minuscule ?"};
    QTest::newRow("1: a capital drawn")
        << "open 1|draw 39"
        << QStringList{"zède. Cette lettre est une majuscule ou une minuscule ?"};
    // Row 1 of the table is a small b, so MINUSCULE is right. kRight counts one token because
    // every row starts with a new fixture and this is its first good answer.
    QTest::newRow("1: right") << "open 1|draw 1|MINUSCULE" << kRight;
    QTest::newRow("1: wrong")
        << "open 1|draw 1|MAJUSCULE"
        << QStringList{
               "Beurk ! Ce n'est pas la bonne réponse. Choisis une autre lettre au hasard."};
    // The same pointing speaks when the letter has just been drawn. Once an answer is given the
    // choice is over, and the buttons must no longer invite the child to choose.
    QTest::newRow("1: an answer that can no longer be chosen")
        << "open 1|draw 1|MAJUSCULE|point at MINUSCULE" << QStringList{};
    QTest::newRow("1: Tab to MINUSCULE")
        << "open 1|draw 1|Tab to MINUSCULE" << QStringList{"Minuscule"};
    // The mascot of exercise 1 checks nothing: it says nothing.
    QTest::newRow("1: the pointer on the mascot")
        << "open 1|point at the mascot 1" << QStringList{};
    QTest::newRow("1: the pointer on MAJUSCULE")
        << "open 1|draw 1|point at MAJUSCULE" << QStringList{"Majuscule"};
    QTest::newRow("1: the pointer on MINUSCULE")
        << "open 1|draw 1|point at MINUSCULE" << QStringList{"Minuscule"};
    QTest::newRow("1: resting on an answer says it once")
        << "open 1|draw 1|point at MINUSCULE|point at MINUSCULE" << QStringList{};
    // The background is the way out between two arrivals; without it the row would be the resting
    // case above, which is silent.
    QTest::newRow("1: back on an answer after the background")
        << "open 1|draw 1|point at MAJUSCULE|point at the background 1|point at MAJUSCULE"
        << QStringList{"Majuscule"};
    QTest::newRow("1: the pointer on the draw button")
        << "open 1|point at the draw button" << QStringList{"Choisir une lettre au hasard"};
    // The style in force is its button disabled, which the pointer does not reach.
    QTest::newRow("1: the pointer on the book letters")
        << "open 1|choose the grandfather's letters|point at the book letters"
        << QStringList{"Lettres comme dans les livres"};
    QTest::newRow("1: the pointer on the letters in force")
        << "open 1|point at the book letters" << QStringList{};
    QTest::newRow("1: the pointer on the grandfather's letters")
        << "open 1|point at the grandfather's letters"
        << QStringList{"Lettres comme grand-père, plus difficile"};
    QTest::newRow("1: the pointer on Sommaire")
        << "open 1|point at Sommaire" << QStringList{"Sommaire : revenir au menu"};
    // The enter events come before the window is shown. If one were kept for later, a button's
    // name would appear beside the instruction.
    QTest::newRow("1: opened under the pointer, only what it asks")
        << "opened under the pointer|open 1"
        << QStringList{
               "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une minuscule."};
    // The same events, now with the window open: an enter with no move after it must not make a
    // button speak.
    QTest::newRow("1: the pointer at rest where a window opened says nothing")
        << "open 1|opened under the pointer" << QStringList{};
    QTest::newRow("1: the letter clicked, its case unsaid")
        << "open 1|draw 38|click the letter 1" << QStringList{"emme"};
    QTest::newRow("1: the question clicked")
        << "open 1|click the question 1"
        << QStringList{"Cette lettre est une majuscule ou une minuscule ?"};
    // Exercise 1 keeps its letter while exercise 2 is in front. On its return it asks about that
    // letter, cé, instead of telling the child to draw one.
    QTest::newRow("1: reopened with its letter")
        << "open 1|draw 2|open 2|open 1"
        << QStringList{"cé. Cette lettre est une majuscule ou une minuscule ?"};

    // Exercise 2.
    QTest::newRow("2: opened")
        << "open 2"
        << QStringList{"Choisis une lettre au hasard, puis tape sa majuscule ou sa minuscule."};
    // A capital is shown and a small letter wanted, so the advice about the Maj key is left out:
    // kCheck alone ends the sentence.
    QTest::newRow("2: a capital drawn")
        << "open 2|draw 26"
        << QStringList{"a majuscule. Quelle est la minuscule de cette lettre ? Tape-la" + kCheck};
    QTest::newRow("2: the pointer on the check mascot")
        << "open 2|point at the mascot 2"
        << QStringList{"Le gros chat : clique sur lui pour vérifier ta réponse."};
    // The other way round: the answer is a capital, so kShift follows kCheck. The same rule holds
    // for the words of exercise 3.
    QTest::newRow("2: a small letter drawn")
        << "open 2|draw 22"
        << QStringList{"double vé minuscule. Quelle est la majuscule de cette lettre ? Tape-la" +
                       kCheck + kShift};
    // Each typed letter is heard as typed, before the check judges it.
    QTest::newRow("2: right") << "open 2|draw 22|answer 2 W"
                              << QStringList{"double vé majuscule"} + kRight;
    // The wrong letter is still read out like any other; the verdict comes after it, as an entry
    // of its own.
    QTest::newRow("2: wrong") << "open 2|draw 22|answer 2 V"
                              << QStringList{"vé majuscule", kWrongTyped};
    QTest::newRow("2: a letter typed")
        << "open 2|draw 22|type 2 w" << QStringList{"double vé minuscule"};
    // What is echoed is the text the box accepts, not the key pressed. A digit never gets in, so
    // nothing is said.
    QTest::newRow("2: a key the box refuses") << "open 2|draw 22|type 2 7" << QStringList{};
    // The box holds one letter: w fills it, x is turned away, and a key that changes nothing stays
    // silent.
    QTest::newRow("2: a letter past the box's length")
        << "open 2|draw 22|type 2 w|type 2 x" << QStringList{};
    QTest::newRow("2: erasing") << "open 2|draw 22|type 2 w|erase 2" << QStringList{"J'efface."};
    QTest::newRow("2: the answer clicked") << "open 2|draw 22|type 2 W|click the answer 2"
                                           << QStringList{"Tu as écrit : double vé majuscule."};
    QTest::newRow("2: the empty answer clicked")
        << "open 2|draw 22|click the answer 2" << QStringList{"Tu n'as encore rien écrit."};
    QTest::newRow("2: the pointer on the draw button")
        << "open 2|point at the draw button" << QStringList{"Choisir une lettre au hasard"};
    QTest::newRow("2: the letter clicked, its case said")
        << "open 2|draw 26|click the letter 2" << QStringList{"a majuscule"};
    // The label shows the case wanted, not the case of the letter drawn: a capital A asks for its
    // "minuscule".
    QTest::newRow("2: the case word clicked")
        << "open 2|draw 26|click the case word 2" << QStringList{"minuscule"};

    // Exercise 3.
    QTest::newRow("3: opened") << "open 3"
                               << QStringList{"Clique sur « Nouveau mot » pour avoir un mot."};
    // A new word is told once, the same word drawn again too.
    const QString velo =
        "Le mot velo, qui s'écrit : vé ; e ; elle ; o. Écris-le en majuscules" + kCheck + kShift;
    QTest::newRow("3: a small word") << "open 3|word 3" << QStringList{velo};
    // BUS is said as "bus" and its letters go without their case, as the instruction already tells
    // it. Small letters are asked for, so kShift is absent.
    QTest::newRow("3: a capital word")
        << "open 3|word 4"
        << QStringList{"Le mot bus, qui s'écrit : bé ; u ; esse. Écris-le en minuscules" + kCheck};
    QTest::newRow("3: the same word drawn again") << "open 3|word 3|word 3" << QStringList{velo};
    // The draw 140 finds no word in a list of five. The window falls back to the sentence it opens
    // with, even though velo was there before.
    QTest::newRow("3: a word past the list's end")
        << "open 3|word 3|word 140" << QStringList{"Clique sur « Nouveau mot » pour avoir un mot."};
    // The whole answer is typed in the last step, so its four letters come first, one entry each,
    // then the two entries of kRight: six in all.
    QTest::newRow("3: right") << "open 3|word 3|answer 3 VELO"
                              << QStringList{"vé majuscule", "e majuscule", "elle majuscule",
                                             "o majuscule"} +
                                     kRight;
    QTest::newRow("3: wrong") << "open 3|word 3|answer 3 VELA"
                              << QStringList{"vé majuscule", "e majuscule", "elle majuscule",
                                             "a majuscule", kWrongTyped};
    // An answer of mixed case is said as a word in small letters, then spelled with the case of
    // each letter, so the child can hear that the l was left small.
    QTest::newRow("3: the answer clicked")
        << "open 3|word 3|type 3 VEl|click the answer 3"
        << QStringList{"Tu as écrit vel, qui s'écrit : vé majuscule ; e majuscule ; elle "
                       "minuscule."};
    // What is played is Tab, not the pointer: reaching the mascot by the keyboard says the same
    // sentence as pointing at it in exercise 2.
    QTest::newRow("3: the pointer on the check mascot")
        << "open 3|word 3|Tab to the mascot 3"
        << QStringList{"Le gros chat : clique sur lui pour vérifier ta réponse."};
    QTest::newRow("3: the pointer on Nouveau mot")
        << "open 3|point at Nouveau mot" << QStringList{"Nouveau mot"};
    QTest::newRow("3: Tab to Nouveau mot")
        << "open 3|Tab to Nouveau mot" << QStringList{"Nouveau mot"};
    // Same button and same call as the row above; only the focus reason differs. The name is said
    // for Qt::TabFocusReason and not for Qt::OtherFocusReason.
    QTest::newRow("3: the focus set on Nouveau mot")
        << "open 3|focus set on Nouveau mot" << QStringList{};
    // A click tells the word and its spelling again, without the instruction that followed them at
    // the draw.
    QTest::newRow("3: the word clicked")
        << "open 3|word 3|click the word"
        << QStringList{"Le mot velo, qui s'écrit : vé ; e ; elle ; o."};
    QTest::newRow("3: the task clicked")
        << "open 3|word 3|click the task 3" << QStringList{"en Majuscule"};

    // Exercise 4.
    const QString chat =
        "Il faut corriger cette phrase : le chat dor. Écris-la sans faute" + kCheck + kShift;
    // Exercise 4 needs no draw to begin: it opens on the first record of adresse.adr and tells its
    // instruction at once.
    QTest::newRow("4: opened with the first sentence") << "open 4" << QStringList{chat};
    QTest::newRow("4: a new sentence")
        << "open 4|sentence 2"
        << QStringList{"Il faut corriger cette phrase : il pleu. Écris-la sans faute" + kCheck +
                       kShift};
    // The sentence is typed in two steps so that the list holds only the last letter. "le chat
    // dor" and then "t" make "le chat dort", the right sentence of the record.
    QTest::newRow("4: right") << "open 4|type 4 le chat dor|answer 4 t"
                              << QStringList{"té minuscule"} + kRight;
    // Typing "le chat do" and then "r" gives back the faulty sentence as it was shown, which is
    // not the answer.
    QTest::newRow("4: wrong") << "open 4|type 4 le chat do|answer 4 r"
                              << QStringList{"erre minuscule", kWrongTyped};
    // The two spaces at the end matter. The prefix "type 4 " takes the first, and mid(7) leaves
    // the second as the text to type.
    QTest::newRow("4: a space typed") << "open 4|type 4 le|type 4  " << QStringList{"Espace"};
    // The sentence whole, then word by word at each click, then whole again.
    QTest::newRow("4: the sentence clicked twice")
        << "open 4|click the sentence|click the sentence"
        << QStringList{"le, qui s'écrit : elle minuscule ; e minuscule."};
    // Five clicks for three words: the whole sentence, "le", "chat", "dor", then the whole again,
    // which is the one compared.
    QTest::newRow("4: the sentence clicked to its end and past it")
        << "open 4|click the sentence|click the sentence|click the sentence|click the "
           "sentence|click the sentence"
        << QStringList{"le chat dor"};
    // With two words the answer is read without being spelled; an answer of a single word is
    // spelled out at once.
    QTest::newRow("4: the answer clicked")
        << "open 4|type 4 Le chat|click the answer 4" << QStringList{"Tu as écrit : Le chat."};
    QTest::newRow("4: the answer clicked again")
        << "open 4|type 4 Le chat|click the answer 4|click the answer 4"
        << QStringList{"le, qui s'écrit : elle majuscule ; e minuscule."};
    // Two clicks on "Le" have begun the walk through its words. The s makes it "Les", and the
    // change sends the next click back to the whole answer, said with "Tu as écrit".
    QTest::newRow("4: the answer changed, read whole again")
        << "open 4|type 4 Le|click the answer 4|click the answer 4|type 4 s|click the answer 4"
        << QStringList{"Tu as écrit les, qui s'écrit : elle majuscule ; e minuscule ; esse "
                       "minuscule."};
    QTest::newRow("4: the pointer on Nouvelle phrase")
        << "open 4|point at Nouvelle phrase" << QStringList{"Nouvelle phrase"};
    QTest::newRow("4: the sentence clicked")
        << "open 4|click the sentence" << QStringList{"le chat dor"};
    // The label reads only what it shows. The part about the Grandipeti won belongs to the praise
    // said at the answer.
    QTest::newRow("4: the feedback clicked") << "open 4|answer 4 le chat dort|click the feedback 4"
                                             << QStringList{"Bravo... Bonne réponse !"};
}

void TestVoiceWindows::said()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, said);
    const QStringList all = steps.split('|');
    for (int i = 0; i < all.size(); ++i) {
        // Cleared before every step, so after the loop only the last one's words remain.
        m_said.clear();
        play(all[i]);
    }
    QCOMPARE(m_said, said);
    // A row with the right words still fails if the fixture collected an error on the way.
    QCOMPARE(m_fixture->takeErrors(), QStringList());
}

// The last of kTokens right answers opens the champion dialog inside its own click. The praise,
// the dialog's words and the window's next request therefore all land in m_said during that one
// step, and no score is said between them.
void TestVoiceWindows::championSaid()
{
    showAndActivate(Form1);
    // Set up before the loop, since the dialog opens in the middle of the last answer. It also
    // notes the name of each dialog that opens.
    ModalWatcher watcher([&](QWidget* dialog) {
        // The dialog's text, clicked, is said again.
        click(child<tk::Label>(dialog, "Label2"));
        // Comes last: it closes the dialog, and only then can the click that opened it finish.
        pressRecommencer(dialog);
    });
    for (int k = 1; k <= kTokens; ++k) {
        // A new draw is needed each time, for an answered letter takes no second answer. Row 1 is
        // a small b, so MINUSCULE is right in every round.
        play(QStringLiteral("draw 1"));
        m_said.clear();
        play(QStringLiteral("MINUSCULE"));
    }
    // The single name shows that no earlier answer opened a dialog.
    QCOMPARE(watcher.opened, QStringList{"OKBottomDlg"});
    // "Recommencer" empties the letter box: the window asks for a letter.
    QCOMPARE(m_said,
             (QStringList{"Bravo... Bonne réponse ! Tu as gagné un Grandipeti.",
                          "Huit Grandipetis de gagné ! Tu es très fort !", "Tu es très fort !",
                          "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une "
                          "minuscule."}));
}

void TestVoiceWindows::bigChampionThenWhatToDo()
{
    // After exercise 4's champion dialog the emptied window says what to
    // do next, as the other exercises do.
    play(QStringLiteral("open 4"));
    // The tally is written straight into its box, so that the one right answer played below is
    // enough to bring the dialog.
    Form1111->Memo4->setText(tallyBeforeTheChampion());
    ModalWatcher watcher([&](QWidget* dialog) {
        // The button's name is said on pointing, while the dialog is still open; it is the third
        // of the sentences compared.
        hover(child<QPushButton>(dialog, "OKBtn"));
        pressRecommencer(dialog);
    });
    m_said.clear();
    play(QStringLiteral("answer 4 le chat dort"));
    QCOMPARE(watcher.opened, QStringList{"OKBottomDlg4"});
    // The twelve keys of "le chat dort" are echoed first, one by one. Only the four sentences
    // after them matter here.
    QCOMPARE(m_said.mid(m_said.size() - 4),
             (QStringList{"Bravo... Bonne réponse ! Tu as gagné un Grandipeti.", "Big champion !",
                          "Recommencer", "Clique sur « Nouvelle phrase » pour avoir une phrase."}));
}

void TestVoiceWindows::clicksKeepWhatTheyDid()
{
    // A box clicked to hear it again still takes the focus and the caret.
    play(QStringLiteral("open 2"));
    play(QStringLiteral("draw 26"));
    typeText(Form2->Memo2, QStringLiteral("a"));
    // The focus is moved away first; otherwise finding it in Memo2 after the click would prove
    // nothing.
    Form2->Memo1->setFocus();
    m_said.clear();
    // Sent to the viewport, which is where a text box receives its mouse events. The point lies at
    // the very corner, before the letter, so the caret must go from 1, where typing left it, to 0.
    QTest::mouseClick(Form2->Memo2->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(m_said, QStringList{"Tu as écrit : a minuscule."});
    // QCOMPARE wants both sides of the same type, hence the cast.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form2->Memo2));
    QCOMPARE(Form2->Memo2->textCursor().position(), 0);
    QCOMPARE(Form2->Memo2->text(), QStringLiteral("a"));
}

void TestVoiceWindows::heardBoxesGiveTheFocusBack_data()
{
    // Boxes are given as "window.box" object names because no window of the row's own fixture
    // exists yet when the rows are made.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("heardBox");
    QTest::addColumn<QString>("answerBox");
    QTest::newRow("exercise 2's letter") << "open 2|draw 26"
                                         << "Form2.Memo1"
                                         << "Form2.Memo2";
    QTest::newRow("exercise 3's word") << "open 3|word 3"
                                       << "Form111.Memo1"
                                       << "Form111.Memo2";
    QTest::newRow("exercise 4's sentence") << "open 4"
                                           << "Form1111.Memo1"
                                           << "Form1111.Memo2";
}

void TestVoiceWindows::heardBoxesGiveTheFocusBack()
{
    // A box clicked only to hear it again leaves the keyboard with the
    // answer box: what the child types next is not lost.
    QFETCH(QString, steps);
    QFETCH(QString, heardBox);
    QFETCH(QString, answerBox);
    // Nothing is cleared between these steps; the list is emptied once, just before the click
    // under test.
    for (const QString& step : steps.split('|'))
        play(step);
    // "Form2.Memo1" is split at the dot, the window sought by its object name among the top-level
    // ones, then the box inside it. With no such window the result is null, which the check below
    // turns into a plain failure before either pointer is used.
    const auto box = [](const QString& path) {
        const QStringList parts = path.split('.');
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == parts[0])
                return child<tk::Memo>(window, qPrintable(parts[1]));
        return static_cast<tk::Memo*>(nullptr);
    };
    tk::Memo* heard = box(heardBox);
    tk::Memo* answer = box(answerBox);
    QVERIFY(heard && answer);
    const QString shown = heard->text();
    // This is the state to be given back: the keyboard with the answer box before the other one is
    // clicked.
    answer->setFocus(Qt::OtherFocusReason);
    m_said.clear();
    QTest::mouseClick(heard->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    // Only the number is checked, as the words differ from exercise to exercise and have their own
    // rows in said_data.
    QCOMPARE(m_said.size(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(answer));
    // The key goes to whatever holds the focus, as a child's would. Sent straight to the answer
    // box, it would arrive there even if the focus had stayed on the box clicked.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    QCOMPARE(answer->text(), QStringLiteral("b"));
    QCOMPARE(heard->text(), shown);
}

// The greeting was recorded in init(), before this test plays anything. The isEmpty() test makes a
// missing greeting a failed comparison, since first() must not be called on an empty list.
void TestVoiceWindows::menuGreetsAndWelcomesBack()
{
    // The menu's first showing greets the child; coming back from an
    // exercise says where the child is; the help closed says nothing more.
    QCOMPARE(m_said.isEmpty() ? QString() : m_said.first(),
             speech::phrase(speech::Event::menuGreeting));
    play(QStringLiteral("open 1"));
    // Drops the instruction exercise 1 gave on opening, so that only the return to the menu is
    // compared.
    m_said.clear();
    click(Form1->SpeedButton4);
    QCOMPARE(m_said, QStringList{"Te revoilà au menu. Choisis un exercice."});
    play(QStringLiteral("AIDE"));
    m_said.clear();
    play(QStringLiteral("OK"));
    // One entry and no more: the welcome heard on leaving an exercise must not follow the closing
    // of the help.
    QCOMPARE(m_said, QStringList{QString()});
}

void TestVoiceWindows::nothingWithTheVoiceOff()
{
    // init() has already set everything up with a recorder. The fixture goes first, then the
    // voice, and a new fixture is made only afterwards, so that its windows start with no voice in
    // force.
    m_fixture.reset();
    speech::setVoice(nullptr);
    m_said.clear();
    m_fixture = std::make_unique<ScreenSetFixture>();
    // The word and sentence files are left out, as the steps below stay in the menu, the help and
    // exercise 1.
    m_fixture->writeAllPictures();
    showAndActivate(Grandipeti);
    // The order counts: the help must be open before it is clicked and closed with OK, and
    // exercise 1 needs its letter drawn before MINUSCULE can answer. The same steps speak when a
    // voice is set.
    for (const char* step :
         {"point at exercise 1", "point at help", "click QUITTER", "AIDE", "click the help", "OK",
          "open 1", "point at the draw button", "draw 1", "point at MAJUSCULE", "MINUSCULE",
          "point at Sommaire", "click the letter 1", "click the question 1"})
        play(QString::fromLatin1(step));
    QVERIFY(m_said.isEmpty());
    // No window listens to clicks on its texts or to the pointer on its
    // buttons.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // topLevelWidgets() lists hidden windows too, and findChildren goes down through every
        // level, so labels the steps above never touched are checked as well. A failure prints the
        // object name of the label concerned.
        for (tk::Label* label : window->findChildren<tk::Label*>())
            QVERIFY2(!label->onClick, qPrintable(label->objectName()));
        for (tk::Memo* box : window->findChildren<tk::Memo*>())
            QVERIFY2(!box->onClick, qPrintable(box->objectName()));
        for (tk::Button* button : window->findChildren<tk::Button*>())
            QVERIFY2(!button->onPointedAt, qPrintable(button->objectName()));
        for (tk::SpeedButton* button : window->findChildren<tk::SpeedButton*>())
            QVERIFY2(!button->onPointedAt, qPrintable(button->objectName()));
        // Click areas are asked about Tab, the other way of reaching an entry that makes it speak
        // when there is a voice.
        for (tk::ClickArea* area : window->findChildren<tk::ClickArea*>())
            QVERIFY2(!area->onTabbedTo, qPrintable(area->objectName()));
    }
    // With a voice, the help is read each time it comes to the front; with none, nothing may be
    // waiting for that moment.
    QVERIFY(!OKBottomDlg1->onActivate);
}

// Makes the application object, then runs the private slots as tests. The include below it is
// needed because a class with Q_OBJECT is declared in a source file, so its moc code must be
// compiled here.
QTEST_MAIN(TestVoiceWindows)
#include "tst_voicewindows.moc"
