// SPDX-License-Identifier: GPL-3.0-or-later
// The speech layer alone: letters by their French names, the phrase of each
// event, and nothing said while the voice is off.
#include "speech/Engine.h"
#include "speech/Phrases.h"
#include "speech/Voice.h"
#include "support/RecordingVoice.h"

#include <QtTest>

namespace {
// The files mapped into this process that are the voice's.
QStringList voiceFilesMapped()
{
    // Linux lists here each mapped region of the process, one to a line, with the path of the file
    // behind it.
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The failure comes back as an entry of the list: an empty list would read as "nothing mapped"
    // and let the check with the voice off pass unseen.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    QStringList found;
    // A library is mapped in several pieces, so its name turns up on several lines; it is added
    // only the first time.
    for (const QByteArray& line : maps.readAll().split('\n'))
        for (const char* name : {"libespeak-ng", "libpulse", "grandipeti-voice"})
            if (line.contains(name) && !found.contains(QLatin1String(name)))
                found << QLatin1String(name);
    // The order of the lines follows the addresses, which change from run to run. Sorting lets the
    // caller compare with a fixed list.
    found.sort();
    return found;
}

} // namespace

// Tries the speech functions in two ways. letterName() and phrase() are called for their text,
// while tell(), pointAt() and hush() are heard through a RecordingVoice, which writes what it is
// given into a list of the test. The voice in use is shared by the whole process: a slot puts its
// recorder in with setVoice() before it speaks. Only the last slot loads the real engine, and its
// first check relies on none having done so before it.
class SpeechTest : public QObject {
    Q_OBJECT
private slots:
    // The recorder writes into lists local to the slot that made it, which are gone by now, so it
    // must not be left in place for the next slot.
    void cleanup() { speech::setVoice(nullptr); }

    void letterNames_data();
    void letterNames();
    void phrases_data();
    void phrases();
    void weights_data();
    void weights();
    void nothingSaidWithTheVoiceOff();
    void pointedAtSaidOnce();
    void engineMappedOnlyWhenOn();
};

void SpeechTest::letterNames_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("unsaid");
    QTest::addColumn<QString>("said");

    // In alphabetical order, since the loop below takes the position as the distance from "a":
    // index 22 is "double vé", for W and w.
    const QStringList names{"a",    "bé",        "cé",  "dé",     "e",    "effe", "gé",
                            "ache", "i",         "ji",  "ka",     "elle", "emme", "enne",
                            "o",    "pé",        "ku",  "erre",   "esse", "té",   "u",
                            "vé",   "double vé", "ixe", "i grec", "zède"};
    for (int i = 0; i < 26; ++i) {
        const QString capital(QChar(u'A' + i));
        const QString small(QChar(u'a' + i));
        // The letter itself names the row, so a failure shows which one is wrong; capital and
        // small give two different names.
        QTest::addRow("%s", qPrintable(capital))
            << capital << names[i] << names[i] + QStringLiteral(" majuscule");
        QTest::addRow("%s", qPrintable(small))
            << small << names[i] << names[i] + QStringLiteral(" minuscule");
    }
    // The order is small, capital, name. The three are of the same type, so a swapped pair would
    // still compile and only show as a failing row.
    const QList<std::tuple<QString, QString, QString>> accented{{"é", "É", "e accent aigu"},
                                                                {"è", "È", "e accent grave"},
                                                                {"ê", "Ê", "e accent circonflexe"},
                                                                {"ë", "Ë", "e tréma"},
                                                                {"à", "À", "a accent grave"},
                                                                {"â", "Â", "a accent circonflexe"},
                                                                {"ç", "Ç", "cé cédille"},
                                                                {"œ", "Œ", "o e lié"},
                                                                {"î", "Î", "i accent circonflexe"},
                                                                {"ï", "Ï", "i tréma"},
                                                                {"ô", "Ô", "o accent circonflexe"},
                                                                {"ù", "Ù", "u accent grave"},
                                                                {"û", "Û", "u accent circonflexe"},
                                                                {"ü", "Ü", "u tréma"},
                                                                {"ä", "Ä", "a tréma"},
                                                                {"ö", "Ö", "o tréma"},
                                                                {"æ", "Æ", "a e lié"},
                                                                {"ñ", "Ñ", "enne tilde"},
                                                                {"š", "Š", "esse caron"},
                                                                {"ÿ", "Ÿ", "i grec tréma"}};
    for (const auto& [small, capital, name] : accented) {
        QTest::addRow("%s", qPrintable(small))
            << small << name << name + QStringLiteral(" minuscule");
        QTest::addRow("%s", qPrintable(capital))
            << capital << name << name + QStringLiteral(" majuscule");
    }
    // Neither capital nor small here: the name comes back without a case even when the case is
    // asked for.
    QTest::newRow("no capital in the files' letters") << "ß"
                                                      << "eszett"
                                                      << "eszett";
    // What isn't a letter comes back as it is, again without a case.
    QTest::newRow("no letter") << "7"
                               << "7"
                               << "7";
}

// Only the first UTF-16 unit is tested. The rows hold single-unit letters; an "é" written as an
// "e" and a combining accent would be tested as a plain "e".
void SpeechTest::letterNames()
{
    QFETCH(QString, letter);
    QFETCH(QString, unsaid);
    QFETCH(QString, said);
    QCOMPARE(speech::letterName(letter.at(0), speech::Case::unsaid), unsaid);
    QCOMPARE(speech::letterName(letter.at(0), speech::Case::said), said);
}

// Events that speak of nothing in particular get an empty item. An empty phrase means that the
// event must stay silent.
void SpeechTest::phrases_data()
{
    using speech::Event;
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("phrase");

    QTest::newRow("exercise 1 opened")
        << Event::letterWindowOpened << ""
        << "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une minuscule.";
    // The case is the very answer the child has to find, so the letter's name comes without it,
    // and a capital and a small letter get the same question.
    QTest::newRow("exercise 1 capital, case unsaid")
        << Event::letterToSort << "W"
        << "double vé. Cette lettre est une majuscule ou une minuscule ?";
    QTest::newRow("exercise 1 small") << Event::letterToSort << "g"
                                      << "gé. Cette lettre est une majuscule ou une minuscule ?";
    // Two characters are not a letter: the box may still hold the number of a draw, and that must
    // not be read out.
    QTest::newRow("exercise 1 no letter yet") << Event::letterToSort << "12"
                                              << "";
    // One character long like a letter, so length alone can't decide: a digit has to be silent as
    // well.
    QTest::newRow("exercise 1 a number drawn") << Event::letterToSort << "7"
                                               << "";
    QTest::newRow("exercise 2 a number drawn") << Event::letterToTurn << "7"
                                               << "";
    QTest::newRow("exercise 2 opened")
        << Event::caseWindowOpened << ""
        << "Choisis une lettre au hasard, puis tape sa majuscule ou sa minuscule.";
    // In this exercise the case is said, because the question depends on it. A small letter is
    // wanted here, so the advice on the Shift key is left out; the row below wants a capital and
    // gets it.
    QTest::newRow("exercise 2 capital")
        << Event::letterToTurn << "Y"
        << "i grec majuscule. Quelle est la minuscule de cette lettre ? Tape-la, puis clique sur "
           "le gros chat pour vérifier ta réponse.";
    QTest::newRow("exercise 2 small")
        << Event::letterToTurn << "h"
        << "ache minuscule. Quelle est la majuscule de cette lettre ? Tape-la, puis clique sur "
           "le gros chat pour vérifier ta réponse."
           " Pour une majuscule, garde la touche Maj appuyée, la grosse flèche vers le haut, "
           "pendant que tu tapes la lettre.";
    QTest::newRow("exercise 3 opened") << Event::wordWindowOpened << ""
                                       << "Clique sur « Nouveau mot » pour avoir un mot.";
    QTest::newRow("exercise 3 small word")
        << Event::wordToTurn << "chat"
        << "Le mot chat, qui s'écrit : cé ; ache ; a ; té. Écris-le en majuscules, puis clique "
           "sur le gros chat pour vérifier ta réponse."
           " Pour une majuscule, garde la touche Maj appuyée, la grosse flèche vers le haut, "
           "pendant que tu tapes la lettre.";
    // The word is spoken in small letters and spelled without cases, since the question itself
    // tells which case is wanted.
    QTest::newRow("exercise 3 capital word")
        << Event::wordToTurn << "VÉLO"
        << "Le mot vélo, qui s'écrit : vé ; e accent aigu ; elle ; o. Écris-le en minuscules, "
           "puis clique sur le gros chat pour vérifier ta réponse.";
    QTest::newRow("exercise 4 opened") << Event::sentenceWindowOpened << ""
                                       << "Clique sur « Nouvelle phrase » pour avoir une phrase.";
    // A sentence is read whole, not spelled. The Shift advice comes although the given sentence
    // has no capital.
    QTest::newRow("exercise 4 sentence")
        << Event::sentenceToCorrect << "le chat dort"
        << "Il faut corriger cette phrase : le chat dort. Écris-la sans faute, puis clique sur "
           "le gros chat pour vérifier ta réponse."
           " Pour une majuscule, garde la touche Maj appuyée, la grosse flèche vers le haut, "
           "pendant que tu tapes la lettre.";
    QTest::newRow("right answer") << Event::rightAnswer << ""
                                  << "Bravo... Bonne réponse ! Tu as gagné un Grandipeti.";
    // No correction is offered here, only another draw; the typed answer of the next row stays in
    // place to be corrected.
    QTest::newRow("wrong answer, exercise 1")
        << Event::wrongAnswer << ""
        << "Beurk ! Ce n'est pas la bonne réponse. Choisis une autre lettre au hasard.";
    QTest::newRow("wrong answer, typed")
        << Event::wrongTypedAnswer << ""
        << "Beurk ! Ce n'est pas la bonne réponse. Corrige-la, puis clique encore sur le gros "
           "chat.";
    QTest::newRow("score, one") << Event::tokensWon << "1/8"
                                << "1 Grandipeti gagné sur 8";
    QTest::newRow("score, several") << Event::tokensWon << "3/8"
                                    << "3 Grandipetis gagnés sur 8";
    // The total is read from the item and isn't a fixed eight: "3/10" gives "sur 10".
    QTest::newRow("score, out of another row") << Event::tokensWon << "3/10"
                                               << "3 Grandipetis gagnés sur 10";
    // Without the slash there is no total to say, and half a score is not said.
    QTest::newRow("score without its row") << Event::tokensWon << "3"
                                           << "";
    // A single letter is named with its case. The two case keys of the next rows have sentences of
    // their own, and another label such as "Effacer" is read as written.
    QTest::newRow("on-screen key, a letter") << Event::keyboardKey << "e"
                                             << "e minuscule";
    QTest::newRow("on-screen key, to capitals") << Event::keyboardKey << "Majuscules"
                                                << "Les touches en majuscules";
    QTest::newRow("on-screen key, to small letters") << Event::keyboardKey << "Minuscules"
                                                     << "Les touches en minuscules";
    QTest::newRow("on-screen key, erase") << Event::keyboardKey << "Effacer"
                                          << "Effacer";
    QTest::newRow("greeting")
        << Event::menuGreeting << ""
        << "Bonjour ! Choisis un exercice : pose la souris sur un bouton pour l'entendre, puis "
           "clique dessus.";
    QTest::newRow("menu again") << Event::menuAgain << ""
                                << "Te revoilà au menu. Choisis un exercice.";
    QTest::newRow("check mascot") << Event::checkButton << ""
                                  << "Le gros chat : clique sur lui pour vérifier ta réponse.";
    QTest::newRow("Recommencer") << Event::restartButton << ""
                                 << "Recommencer";
    QTest::newRow("Oui") << Event::yesButton << ""
                         << "Oui";
    QTest::newRow("Non") << Event::noButton << ""
                         << "Non";
    QTest::newRow("OK") << Event::okButton << ""
                        << "OK";
    // Here an empty item has something to say, unlike the empty boxes of the draws above.
    QTest::newRow("answer, empty") << Event::answerAgain << ""
                                   << "Tu n'as encore rien écrit.";
    QTest::newRow("answer, a letter") << Event::answerAgain << "b"
                                      << "Tu as écrit : bé minuscule.";
    // One word is spelled with the case of each letter, so that the child hears "CHat" as two
    // capitals and two small letters. With a space in it, as two rows below, the answer is read
    // whole.
    QTest::newRow("answer, a word")
        << Event::answerAgain << "CHat"
        << "Tu as écrit chat, qui s'écrit : cé majuscule ; ache majuscule ; a minuscule ; té "
           "minuscule.";
    QTest::newRow("answer, a sentence") << Event::answerAgain << "Le chat dort."
                                        << "Tu as écrit : Le chat dort.";
    QTest::newRow("sentence whole") << Event::sentenceAgain << "le chat de Paul"
                                    << "le chat de Paul";
    QTest::newRow("sentence, a word spelled")
        << Event::wordOfSentence << "Paul"
        << "paul, qui s'écrit : pé majuscule ; a minuscule ; u minuscule ; elle minuscule.";
    // A word of a single letter is just named with its case; spelling it as well would say it
    // twice.
    QTest::newRow("sentence, a word of one letter") << Event::wordOfSentence << "A"
                                                    << "a majuscule";
    QTest::newRow("typed letter") << Event::letterTyped << "B"
                                  << "bé majuscule";
    // Character 8 is the backspace control character, the text that the erasing key gives.
    QTest::newRow("typed erasing") << Event::letterTyped << QString(QChar(8)) << "J'efface.";
    QTest::newRow("typed space") << Event::letterTyped << " "
                                 << "Espace";
    QTest::newRow("champion") << Event::champion << ""
                              << "Huit Grandipetis de gagné ! Tu es très fort !";
    QTest::newRow("big champion") << Event::bigChampion << ""
                                  << "Big champion !";
    QTest::newRow("menu 1") << Event::menuExercise1 << ""
                            << "Exercice numéro 1 : est-ce une majuscule ou une minuscule ?";
    QTest::newRow("menu 2")
        << Event::menuExercise2 << ""
        << "Exercice numéro 2 : trouver la majuscule ou la minuscule d'une lettre.";
    QTest::newRow("menu 3") << Event::menuExercise3 << ""
                            << "Exercice numéro 3 : mettre un mot en majuscule ou en minuscule.";
    QTest::newRow("menu 4") << Event::menuExercise4 << ""
                            << "Exercice numéro 4 : corriger la phrase.";
    QTest::newRow("help") << Event::menuHelp << ""
                          << "Aide";
    QTest::newRow("quit") << Event::menuQuit << ""
                          << "Quitter";
    QTest::newRow("answer capital") << Event::answerCapital << ""
                                    << "Majuscule";
    QTest::newRow("answer small") << Event::answerSmall << ""
                                  << "Minuscule";
    QTest::newRow("draw button") << Event::drawButton << ""
                                 << "Choisir une lettre au hasard";
    QTest::newRow("new word button") << Event::newWordButton << ""
                                     << "Nouveau mot";
    QTest::newRow("new sentence button") << Event::newSentenceButton << ""
                                         << "Nouvelle phrase";
    QTest::newRow("book letters button") << Event::bookLettersButton << ""
                                         << "Lettres comme dans les livres";
    QTest::newRow("grandfather's letters button") << Event::grandpaLettersButton << ""
                                                  << "Lettres comme grand-père, plus difficile";
    QTest::newRow("Sommaire") << Event::sommaireButton << ""
                              << "Sommaire : revenir au menu";
    QTest::newRow("quit question") << Event::quitQuestion << ""
                                   << "Oh là là... Tu veux vraiment me quitter ?";
    QTest::newRow("label") << Event::textAgain << "Ta réponse :"
                           << "Ta réponse :";
    // The label's leading blanks and drawn-out letters are for the eye; a full sentence is spoken
    // in their place.
    QTest::newRow("wrong label") << Event::textAgain << "         Beurkkk...."
                                 << "Beurk ! Ce n'est pas la bonne réponse.";
    // An arrow drawn with dashes has nothing to pronounce, so it gives no phrase.
    QTest::newRow("arrow") << Event::textAgain << "--------------->"
                           << "";
    // Several changes in one row: "4°:" becomes "Exercice numéro 4 :", the line of dashes goes,
    // "Aprés un click" is put right for the ear, the button's name gets its quotes, and the line
    // break becomes a space.
    QTest::newRow("help lines, a rule unsaid")
        << Event::helpRead
        << "4°:Corriger la phrase.\n---------------------------------\nAprés un "
           "click sur nouvelle phrase :\nUne nouvelle phrase s'affiche."
        << "Exercice numéro 4 : corriger la phrase. Après un clic sur « Nouvelle phrase » : Une "
           "nouvelle phrase s'affiche.";
    // The 44 blanks in front are dropped, and "1.0" is written out in words so that the point is
    // heard.
    QTest::newRow("help lines, the first one far from the edge")
        << Event::helpRead << QString(44, ' ') + "Grandipeti 1.0\n\nIl y a trois exercices :"
        << "Grandipeti, version un point zéro. Il y a trois exercices :";
    // Text that fits none of the known forms keeps its words and its number; the blank line only
    // becomes one space.
    QTest::newRow("help lines, a child's own") << Event::helpRead << "abc\n\nde 12"
                                               << "abc de 12";
    QTest::newRow("help lines, nothing to say") << Event::helpRead << "---\n\n  --->"
                                                << "";
    QTest::newRow("letter box, case unsaid") << Event::letterAgain << "Œ"
                                             << "o e lié";
    QTest::newRow("letter box, case said") << Event::letterWithCaseAgain << "à"
                                           << "a accent grave minuscule";
}

// Checks the phrase twice: as the text returned, then as what reaches a voice through tell().
void SpeechTest::phrases()
{
    QFETCH(speech::Event, event);
    QFETCH(QString, item);
    QFETCH(QString, phrase);
    QCOMPARE(speech::phrase(event, item), phrase);

    QStringList said;
    speech::setVoice(std::make_unique<RecordingVoice>(&said));
    speech::tell(event, item);
    // For an empty phrase the voice must not be called at all. Handing it an empty text would
    // leave one entry in the list and fail here.
    QCOMPARE(said, phrase.isEmpty() ? QStringList() : QStringList{phrase});
}

void SpeechTest::weights_data()
{
    using speech::Event;
    using speech::Weight;
    QTest::addColumn<Event>("event");
    QTest::addColumn<Weight>("weight");
    // What the pointer or the focus rests on never cuts off a result; the
    // score follows the praise.
    QTest::newRow("pointer on an exercise") << Event::menuExercise2 << Weight::passing;
    // The exercises, the check, the box buttons and the on-screen keys share one weight, so moving
    // over any of these ranks the same.
    QTest::newRow("pointer on the check") << Event::checkButton << Weight::passing;
    QTest::newRow("pointer on Oui") << Event::yesButton << Weight::passing;
    QTest::newRow("pointer on a key") << Event::keyboardKey << Weight::passing;
    QTest::newRow("praise") << Event::rightAnswer << Weight::kept;
    QTest::newRow("wrong") << Event::wrongTypedAnswer << Weight::kept;
    QTest::newRow("champion") << Event::bigChampion << Weight::kept;
    // A weight apart from the praise's: were both the same, the score could not be told to come
    // after it.
    QTest::newRow("score") << Event::tokensWon << Weight::following;
    // A letter drawn, a letter typed and the greeting form the last group: they speak of what
    // happens now, not of a result.
    QTest::newRow("letter drawn") << Event::letterToSort << Weight::cutting;
    QTest::newRow("letter typed") << Event::letterTyped << Weight::cutting;
    QTest::newRow("greeting") << Event::menuGreeting << Weight::cutting;
}

void SpeechTest::weights()
{
    QFETCH(speech::Event, event);
    QFETCH(speech::Weight, weight);
    QStringList said;
    QList<speech::Weight> weights;
    // The second list receives the weight that goes with a phrase, next to the text in the first.
    speech::setVoice(std::make_unique<RecordingVoice>(&said, &weights));
    // An item each event can say: a letter, or the score's count out of its row.
    speech::tell(event,
                 event == speech::Event::tokensWon ? QStringLiteral("3/8") : QStringLiteral("B"));
    // Compares the whole list, so a second phrase for the same event would fail as well as a wrong
    // weight.
    QCOMPARE(weights, QList<speech::Weight>{weight});
    // A window gone stops what is said.
    speech::hush();
    // The recorder notes a hush as an empty text. The entry before it is a real phrase, so an
    // empty last entry shows that the call got through.
    QCOMPARE(said.last(), QString());
}

// Puts a recorder in and takes it out again, so that anything still sent to it would show in the
// list. The calls must also get by with no voice behind them.
void SpeechTest::nothingSaidWithTheVoiceOff()
{
    QStringList said;
    speech::setVoice(std::make_unique<RecordingVoice>(&said));
    speech::setVoice(nullptr);
    QVERIFY(!speech::isOn());
    speech::tell(speech::Event::menuQuit);
    speech::pointAt(speech::Event::menuHelp);
    speech::hush();
    // Holds for the hush too: had it reached the recorder, there would be an empty entry.
    QVERIFY(said.isEmpty());
}

// Resting on the same thing again is silent until the pointer has gone elsewhere or left. Of the
// four calls to pointAt(), the second says nothing: "Aide", silence, "Quitter", then "Quitter"
// again after the pointer left. The slot before pointed at the help with no voice, which must not
// keep "Aide" from being said here.
void SpeechTest::pointedAtSaidOnce()
{
    QStringList said;
    speech::setVoice(std::make_unique<RecordingVoice>(&said));
    speech::pointAt(speech::Event::menuHelp);
    speech::pointAt(speech::Event::menuHelp);
    speech::pointAt(speech::Event::menuQuit);
    // Forgets what was last pointed at; without it the next call would be a repeat and the list
    // would end after two entries.
    speech::pointerLeft();
    speech::pointAt(speech::Event::menuQuit);
    QCOMPARE(said, (QStringList{"Aide", "Quitter", "Quitter"}));
}

void SpeechTest::engineMappedOnlyWhenOn()
{
    // Everything the voice off goes through, said and pointed at.
    speech::tell(speech::Event::letterToSort, QStringLiteral("b"));
    // The voice is off here because cleanup() took the last one away after the slot before.
    speech::pointAt(speech::Event::menuQuit);
    // Must come before the engine is loaded. It would also fail if the test program itself were
    // linked to one of these libraries, since they would then be mapped from the start.
    QCOMPARE(voiceFilesMapped(), QStringList());

    // The build gives the module's path as a string literal, which QStringLiteral needs.
    std::unique_ptr<speech::Voice> voice =
        speech::loadEngine(QStringLiteral(GRANDIPETI_VOICE_MODULE));
    QVERIFY(voice);
    // The voice is still held at this point, and its module with it. The expected names are in
    // sorted order, as voiceFilesMapped() returns them.
    QCOMPARE(voiceFilesMapped(), (QStringList{"grandipeti-voice", "libespeak-ng", "libpulse"}));
}

// The speech layer is tried without a window, so a QCoreApplication is enough and no display is
// needed.
QTEST_GUILESS_MAIN(SpeechTest)
#include "tst_speech.moc"
