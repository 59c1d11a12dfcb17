// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the program's spoken French lives: a teacher or a
// translator reads every phrase here. %1, %2, %3 stand for the item.
#include "speech/Phrases.h"

#include <QStringList>
#include <array>
#include <utility>

namespace speech {

namespace {

const QString kCapital = QStringLiteral("majuscule");
const QString kSmall = QStringLiteral("minuscule");
const QString kCapitals = QStringLiteral("majuscules");
const QString kSmalls = QStringLiteral("minuscules");

// What a typed answer holds, said back when it is clicked: nothing yet, or
// a word and its spelling with the letters' cases.
const QString kNothingWritten = QStringLiteral("Tu n'as encore rien écrit.");
const QString kWordWritten = QStringLiteral("Tu as écrit %1, qui s'écrit : %2.");
// A key typed that is no letter.
const QString kErasing = QStringLiteral("J'efface.");
const QString kSpace = QStringLiteral("Espace");
const QString kKeysTo = QStringLiteral("Les touches en %1");

// How a child types a capital, said where one is asked for.
const QString kHowToTypeACapital = QStringLiteral(
    " Pour une majuscule, garde la touche Maj appuyée, la grosse flèche vers le haut, pendant "
    "que tu tapes la lettre.");
const QString kHowToTypeACapitalOnScreen =
    QStringLiteral(" Pour une majuscule, touche d'abord la touche A B C du clavier à l'écran.");
bool g_keysOnScreen = false;

QString howToTypeACapital()
{
    return g_keysOnScreen ? kHowToTypeACapitalOnScreen : kHowToTypeACapital;
}

// The phrase of each event, in the order of Event.
QString phrasePattern(Event event)
{
    switch (event) {
    case Event::menuGreeting:
        return QStringLiteral("Bonjour ! Choisis un exercice : pose la souris sur un bouton "
                              "pour l'entendre, puis clique dessus.");
    case Event::menuAgain:
        return QStringLiteral("Te revoilà au menu. Choisis un exercice.");
    case Event::letterWindowOpened:
        return QStringLiteral(
            "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une minuscule.");
    case Event::letterToSort:
        return QStringLiteral("%1. Cette lettre est une majuscule ou une minuscule ?");
    case Event::caseWindowOpened:
        return QStringLiteral("Choisis une lettre au hasard, puis tape sa majuscule ou sa "
                              "minuscule.");
    case Event::letterToTurn:
        return QStringLiteral("%1. Quelle est la %2 de cette lettre ? Tape-la, puis clique sur "
                              "le gros chat pour vérifier ta réponse.%3");
    case Event::wordWindowOpened:
        return QStringLiteral("Clique sur « Nouveau mot » pour avoir un mot.");
    case Event::wordToTurn:
        return QStringLiteral("Le mot %1, qui s'écrit : %2. Écris-le en %3, puis clique sur "
                              "le gros chat pour vérifier ta réponse.%4");
    case Event::sentenceWindowOpened:
        return QStringLiteral("Clique sur « Nouvelle phrase » pour avoir une phrase.");
    case Event::sentenceToCorrect:
        return QStringLiteral("Il faut corriger cette phrase : %1. Écris-la sans faute, puis "
                              "clique sur le gros chat pour vérifier ta réponse.%2");
    case Event::rightAnswer:
        return QStringLiteral("Bravo... Bonne réponse ! Tu as gagné un Grandipeti.");
    case Event::wrongAnswer:
        return QStringLiteral("Beurk ! Ce n'est pas la bonne réponse. Choisis une autre lettre "
                              "au hasard.");
    case Event::wrongTypedAnswer:
        return QStringLiteral("Beurk ! Ce n'est pas la bonne réponse. Corrige-la, puis clique "
                              "encore sur le gros chat.");
    case Event::champion:
        return QStringLiteral("Huit Grandipetis de gagné ! Tu es très fort !");
    case Event::bigChampion:
        return QStringLiteral("Big champion !");
    case Event::menuExercise1:
        return QStringLiteral("Exercice numéro 1 : est-ce une majuscule ou une minuscule ?");
    case Event::menuExercise2:
        return QStringLiteral(
            "Exercice numéro 2 : trouver la majuscule ou la minuscule d'une lettre.");
    case Event::menuExercise3:
        return QStringLiteral("Exercice numéro 3 : mettre un mot en majuscule ou en minuscule.");
    case Event::menuExercise4:
        return QStringLiteral("Exercice numéro 4 : corriger la phrase.");
    case Event::menuHelp:
        return QStringLiteral("Aide");
    case Event::menuQuit:
        return QStringLiteral("Quitter");
    case Event::answerCapital:
        return QStringLiteral("Majuscule");
    case Event::answerSmall:
        return QStringLiteral("Minuscule");
    case Event::drawButton:
        return QStringLiteral("Choisir une lettre au hasard");
    case Event::newWordButton:
        return QStringLiteral("Nouveau mot");
    case Event::newSentenceButton:
        return QStringLiteral("Nouvelle phrase");
    case Event::bookLettersButton:
        return QStringLiteral("Lettres comme dans les livres");
    case Event::grandpaLettersButton:
        return QStringLiteral("Lettres comme grand-père, plus difficile");
    case Event::sommaireButton:
        return QStringLiteral("Sommaire : revenir au menu");
    case Event::checkButton:
        return QStringLiteral("Le gros chat : clique sur lui pour vérifier ta réponse.");
    case Event::restartButton:
        return QStringLiteral("Recommencer");
    case Event::yesButton:
        return QStringLiteral("Oui");
    case Event::noButton:
        return QStringLiteral("Non");
    case Event::okButton:
        return QStringLiteral("OK");
    case Event::quitQuestion:
        return QStringLiteral("Oh là là... Tu veux vraiment me quitter ?");
    case Event::textAgain:
    case Event::letterAgain:
    case Event::letterWithCaseAgain:
        return QStringLiteral("%1");
    case Event::wordAgain:
        return QStringLiteral("Le mot %1, qui s'écrit : %2.");
    case Event::answerAgain:
        return QStringLiteral("Tu as écrit : %1.");
    case Event::sentenceAgain:
        return QStringLiteral("%1");
    case Event::wordOfSentence:
        return QStringLiteral("%1, qui s'écrit : %2.");
    case Event::letterTyped:
        return QStringLiteral("%1");
    case Event::helpRead:
        return QStringLiteral("%1");
    case Event::tokensWon:
        return QStringLiteral("%1 Grandipetis gagnés sur %2");
    case Event::keyboardKey:
        return QStringLiteral("%1");
    }
    return QString();
}

// Texts on the screen that are not said as they are written; any other
// text is said as shown, and one without a letter or a digit (an arrow, a
// rule of hyphens) is not said.
const std::array<std::pair<const char*, const char*>, 32> kShownAsSaid{{
    {"Beurkkk....", "Beurk ! Ce n'est pas la bonne réponse."},
    {"Bravo...Bonne réponse !", "Bravo... Bonne réponse !"},
    {"8 Grandipetis de gagné", "Huit Grandipetis de gagné !"},
    {"Tu es trés fort (e)", "Tu es très fort !"},
    {"BIG CHAMPION", "Big champion !"},
    {"Vérifier ta réponse --->", "Vérifier ta réponse"},
    {"Exercice n°:1", "Exercice numéro 1"},
    {"Exercice n°:2", "Exercice numéro 2"},
    {"Exercice n°:3", "Exercice numéro 3"},
    {"Exercice n°:4", "Exercice numéro 4"},
    {"QUITTER", "Quitter"},
    // The help, line by line; its lines run on into each other when said.
    {"Grandipeti 1.0", "Grandipeti, version un point zéro."},
    {"1°: Est ce une majuscule ou une minuscule ?",
     "Exercice numéro 1 : est-ce une majuscule ou une minuscule ?"},
    {"Trés facile.", "Très facile."},
    {"ou une minuscule. Tu peux choisir deux types d'écriture",
     "ou une minuscule. Tu peux choisir deux types d'écriture :"},
    {"-Lettres comme dans les livres", "les lettres comme dans les livres,"},
    {"-Lettres comme grand-père (plus difficile)", "les lettres comme grand-père, plus difficile."},
    {"Tu peux aussi écrire (au clavier) la lettre de ton choix.",
     "Tu peux aussi écrire au clavier la lettre de ton choix."},
    {"A chaque bonne réponse , tu gagnes un Grandipeti.",
     "À chaque bonne réponse, tu gagnes un Grandipeti."},
    {"2°: Trouvez la majuscule ou la minuscule d'une lettre.",
     "Exercice numéro 2 : trouvez la majuscule ou la minuscule d'une lettre."},
    {"Tu dois écrire en minuscule la lettre qui est affichée en majuscule",
     "Tu dois écrire en minuscule la lettre qui est affichée en majuscule."},
    {"Tu peux écrire toi même la lettre.", "Tu peux écrire toi-même la lettre."},
    {"Quand tu as tapé au clavier une lettre , click sur Grandipeti pour",
     "Quand tu as tapé au clavier une lettre, clique sur Grandipeti pour"},
    {"3°:Mettre un mot en majuscule ou en minuscule.",
     "Exercice numéro 3 : mettre un mot en majuscule ou en minuscule."},
    {"Aprés un click sur \"Nouveau mot\" :", "Après un clic sur « Nouveau mot » :"},
    {"Click sur Grandipeti pour savoir si tu as bien répondu.",
     "Clique sur Grandipeti pour savoir si tu as bien répondu."},
    {"4°:Corriger la phrase.", "Exercice numéro 4 : corriger la phrase."},
    {"Aprés un click sur nouvelle phrase :", "Après un clic sur « Nouvelle phrase » :"},
    {"-Une phrase commençe toujours par une lettre majuscule.",
     "Une phrase commence toujours par une lettre majuscule."},
    {"-Un nom propre commençe toujours avec une majuscule (Nom , Ville)",
     "Un nom propre commence toujours avec une majuscule, comme un nom ou une ville."},
    {"Si tu ne sais pas , c'est le moment d'ouvrir le dictionnaire.",
     "Si tu ne sais pas, c'est le moment d'ouvrir le dictionnaire."},
    {"Allez...Maintenant...Au travail.", "Allez... Maintenant... Au travail !"},
}};

QString asSaid(const QString& shown)
{
    const QString text = shown.trimmed();
    for (const auto& [written, said] : kShownAsSaid)
        if (text == QString::fromUtf8(written))
            return QString::fromUtf8(said);
    for (QChar c : text)
        if (c.isLetterOrNumber())
            return text;
    return QString();
}

// A text of several lines, each said as asSaid() says it, the lines that
// say nothing left out.
QString linesAsSaid(const QString& shown)
{
    QStringList said;
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
        const QString spoken = asSaid(line);
        if (!spoken.isEmpty())
            said << spoken;
    }
    return said.join(QLatin1Char(' '));
}

// The names of "a" to "z".
const std::array<const char*, 26> kLetterNames{
    "a",    "bé", "cé",   "dé",   "e",         "effe", "gé",     "ache", "i",
    "ji",   "ka", "elle", "emme", "enne",      "o",    "pé",     "ku",   "erre",
    "esse", "té", "u",    "vé",   "double vé", "ixe",  "i grec", "zède"};

// The marks of the accented letters the program's text can hold, said
// after the letter's name as a French child is taught: "e accent aigu",
// "cé cédille".
const std::array<std::pair<char16_t, const char*>, 8> kMarks{{
    {u'\u0300', "accent grave"},
    {u'\u0301', "accent aigu"},
    {u'\u0302', "accent circonflexe"},
    {u'\u0303', "tilde"},
    {u'\u0308', "tréma"},
    {u'\u030A', "rond en chef"},
    {u'\u030C', "caron"},
    {u'\u0327', "cédille"},
}};

// The letters that are no letter with a mark, small and capital (0 where
// there is no capital).
struct OwnLetter {
    char16_t small;
    char16_t capital;
    const char* name;
};
const std::array<OwnLetter, 10> kOwnLetters{{
    {u'œ', u'Œ', "o e lié"},
    {u'æ', u'Æ', "a e lié"},
    {u'ø', u'Ø', "o barré"},
    {u'ð', u'Ð', "eth"},
    {u'þ', u'Þ', "thorn"},
    {u'ß', 0, "eszett"},
    {u'ƒ', 0, "effe crochet"},
    {u'µ', 0, "mu"},
    {u'ª', 0, "a en exposant"},
    {u'ˆ', 0, "accent circonflexe"},
}};

// A letter's name without its case, and its case.
enum class LetterCase { none, small, capital };
struct Named {
    QString name; // empty for a character that is no letter
    LetterCase letterCase = LetterCase::none;
};

Named named(QChar letter)
{
    const char16_t c = letter.unicode();
    if (c >= u'a' && c <= u'z')
        return {QString::fromUtf8(kLetterNames[c - u'a']), LetterCase::small};
    if (c >= u'A' && c <= u'Z')
        return {QString::fromUtf8(kLetterNames[c - u'A']), LetterCase::capital};
    if (c == u'º')
        return {QStringLiteral("o en exposant"), LetterCase::none};
    for (const OwnLetter& own : kOwnLetters) {
        if (c == own.small)
            return {QString::fromUtf8(own.name),
                    own.capital ? LetterCase::small : LetterCase::none};
        if (own.capital && c == own.capital)
            return {QString::fromUtf8(own.name), LetterCase::capital};
    }
    // A letter with a mark: the plain letter's name ("e", "cé"), then the
    // mark.
    if (letter.decompositionTag() == QChar::Canonical) {
        const QString parts = letter.decomposition();
        if (parts.size() == 2 && parts.at(0).unicode() < 0x80 && parts.at(0).isLetter())
            for (const auto& [mark, name] : kMarks)
                if (parts.at(1) == QChar(mark))
                    return {named(parts.at(0)).name + QLatin1Char(' ') + QString::fromUtf8(name),
                            letter.isUpper() ? LetterCase::capital : LetterCase::small};
    }
    return {};
}

bool isCapitalLetter(QChar letter)
{
    return named(letter).letterCase == LetterCase::capital;
}

bool isNamedLetter(const QString& text)
{
    return text.size() == 1 && !named(text.at(0)).name.isEmpty();
}

// A word letter by letter, the names apart, so that a young child hears
// each one on its own.
QString spelledAs(const QString& word, Case caseSaid)
{
    QStringList names;
    for (QChar c : word)
        if (!c.isSpace())
            names << letterName(c, caseSaid);
    return names.join(QStringLiteral(" ; "));
}

// What a typed answer holds, as said back.
QString answerSaid(const QString& answer)
{
    if (answer.isEmpty())
        return kNothingWritten;
    if (answer.size() == 1)
        return phrasePattern(Event::answerAgain).arg(letterName(answer.at(0), Case::said));
    if (!answer.contains(QLatin1Char(' ')))
        return kWordWritten.arg(answer.toLower(), spelledAs(answer, Case::said));
    // A sentence keeps its own full stop.
    const QString said = phrasePattern(Event::answerAgain).arg(answer);
    return answer.endsWith(QLatin1Char('.')) ? said.chopped(1) : said;
}

} // namespace

QString letterName(QChar letter, Case caseSaid)
{
    const Named letterNamed = named(letter);
    if (letterNamed.name.isEmpty())
        return QString(letter);
    if (caseSaid == Case::unsaid || letterNamed.letterCase == LetterCase::none)
        return letterNamed.name;
    return letterNamed.name + QLatin1Char(' ') +
           (letterNamed.letterCase == LetterCase::capital ? kCapital : kSmall);
}

QString spelled(const QString& word)
{
    return spelledAs(word, Case::unsaid);
}

void setKeysOnScreen(bool onScreen)
{
    g_keysOnScreen = onScreen;
}

QString phrase(Event event, const QString& item)
{
    const QString text = item.trimmed();
    switch (event) {
    case Event::letterToSort:
    case Event::letterAgain:
        // The draw writes its number first: no letter, nothing said.
        if (!isNamedLetter(text))
            return QString();
        return phrasePattern(event).arg(letterName(text.at(0), Case::unsaid));
    case Event::letterWithCaseAgain:
        if (!isNamedLetter(text))
            return QString();
        return phrasePattern(event).arg(letterName(text.at(0), Case::said));
    case Event::letterToTurn: {
        if (!isNamedLetter(text))
            return QString();
        const bool capitalAsked = !isCapitalLetter(text.at(0));
        return phrasePattern(event).arg(letterName(text.at(0), Case::said),
                                        capitalAsked ? kCapital : kSmall,
                                        capitalAsked ? howToTypeACapital() : QString());
    }
    case Event::wordToTurn: {
        if (text.isEmpty())
            return QString();
        // A word shown in capitals is to be written in small letters, any
        // other in capitals, as the window's "en Majuscule" says. The engine
        // reads a word in capitals as an acronym, so it is given in small
        // letters to be said as a word.
        bool anySmall = false;
        for (QChar c : text)
            anySmall = anySmall || (c >= u'a' && c <= u'z');
        return phrasePattern(event).arg(text.toLower(), spelled(text),
                                        anySmall ? kCapitals : kSmalls,
                                        anySmall ? howToTypeACapital() : QString());
    }
    case Event::wordAgain:
        if (text.isEmpty())
            return QString();
        return phrasePattern(event).arg(text.toLower(), spelled(text));
    case Event::sentenceToCorrect:
        // A sentence begins with a capital: how to type one is always said.
        if (text.isEmpty())
            return QString();
        return phrasePattern(event).arg(text, howToTypeACapital());
    case Event::answerAgain:
        return answerSaid(text);
    case Event::sentenceAgain:
        return phrasePattern(event).arg(text);
    case Event::wordOfSentence:
        if (text.isEmpty())
            return QString();
        if (text.size() == 1)
            return letterName(text.at(0), Case::said);
        return phrasePattern(event).arg(text.toLower(), spelledAs(text, Case::said));
    case Event::letterTyped:
        if (item == QString(QChar(8)))
            return kErasing;
        if (item == QLatin1String(" "))
            return kSpace;
        if (item.size() != 1)
            return QString();
        return phrasePattern(event).arg(letterName(item.at(0), Case::said));
    case Event::textAgain:
        return phrasePattern(event).arg(asSaid(text));
    case Event::helpRead:
        return phrasePattern(event).arg(linesAsSaid(item));
    case Event::keyboardKey:
        // A letter key by its letter and case; the case key by what it
        // turns the keys to.
        if (isNamedLetter(text))
            return letterName(text.at(0), Case::said);
        if (text == QLatin1String("Majuscules"))
            return kKeysTo.arg(kCapitals);
        if (text == QLatin1String("Minuscules"))
            return kKeysTo.arg(kSmalls);
        return phrasePattern(event).arg(text);
    case Event::tokensWon: {
        const QStringList parts = text.split(QLatin1Char('/'));
        if (parts.size() != 2)
            return QString();
        if (parts.at(0) == QLatin1String("1"))
            return QStringLiteral("1 Grandipeti gagné sur %1").arg(parts.at(1));
        return phrasePattern(event).arg(parts.at(0), parts.at(1));
    }
    default:
        return phrasePattern(event);
    }
}

} // namespace speech
