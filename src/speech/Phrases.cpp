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

// The phrase of each event, in the order of Event.
QString pattern(Event event)
{
    switch (event) {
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
                              "Grandipeti pour vérifier ta réponse.");
    case Event::wordWindowOpened:
        return QStringLiteral("Clique sur « Nouveau mot » pour avoir un mot.");
    case Event::wordToTurn:
        return QStringLiteral("Le mot %1, qui s'écrit : %2. Écris-le en %3, puis clique sur "
                              "Grandipeti pour vérifier ta réponse.");
    case Event::sentenceWindowOpened:
        return QStringLiteral("Clique sur « Nouvelle phrase » pour avoir une phrase.");
    case Event::sentenceToCorrect:
        return QStringLiteral("Il faut corriger cette phrase : %1. Écris-la sans faute, puis "
                              "clique sur Grandipeti pour vérifier ta réponse.");
    case Event::rightAnswer:
        return QStringLiteral("Bravo... Bonne réponse ! Tu as gagné un Grandipeti.");
    case Event::wrongAnswer:
        return QStringLiteral("Beurk ! Ce n'est pas la bonne réponse.");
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
    case Event::quitQuestion:
        return QStringLiteral("Oh là là... Tu veux vraiment me quitter ?");
    case Event::textAgain:
    case Event::letterAgain:
    case Event::letterWithCaseAgain:
        return QStringLiteral("%1");
    case Event::wordAgain:
        return QStringLiteral("Le mot %1, qui s'écrit : %2.");
    case Event::helpRead:
        return QStringLiteral("%1");
    case Event::tokensWon:
        return QStringLiteral("%1 Grandipeti gagnés sur 8");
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

// The accented letters and "œ", small and capital alike.
struct Accented {
    char16_t small;
    char16_t capital;
    const char* name;
};
const std::array<Accented, 14> kAccented{{
    {u'é', u'É', "e accent aigu"},
    {u'è', u'È', "e accent grave"},
    {u'ê', u'Ê', "e accent circonflexe"},
    {u'ë', u'Ë', "e tréma"},
    {u'à', u'À', "a accent grave"},
    {u'â', u'Â', "a accent circonflexe"},
    {u'ç', u'Ç', "c cédille"},
    {u'œ', u'Œ', "o e lié"},
    {u'î', u'Î', "i accent circonflexe"},
    {u'ï', u'Ï', "i tréma"},
    {u'ô', u'Ô', "o accent circonflexe"},
    {u'ù', u'Ù', "u accent grave"},
    {u'û', u'Û', "u accent circonflexe"},
    {u'ü', u'Ü', "u tréma"},
}};

// The letter's name without its case, and whether it is a capital; an
// empty name for a character that is no letter of the table.
std::pair<QString, bool> named(QChar letter)
{
    const char16_t c = letter.unicode();
    if (c >= u'a' && c <= u'z')
        return {QString::fromUtf8(kLetterNames[c - u'a']), false};
    if (c >= u'A' && c <= u'Z')
        return {QString::fromUtf8(kLetterNames[c - u'A']), true};
    for (const Accented& a : kAccented) {
        if (c == a.small)
            return {QString::fromUtf8(a.name), false};
        if (c == a.capital)
            return {QString::fromUtf8(a.name), true};
    }
    return {QString(), false};
}

bool isCapitalLetter(QChar letter)
{
    const auto [name, capital] = named(letter);
    return !name.isEmpty() && capital;
}

} // namespace

QString letterName(QChar letter, Case caseSaid)
{
    const auto [name, capital] = named(letter);
    if (name.isEmpty())
        return QString(letter);
    if (caseSaid == Case::unsaid)
        return name;
    return name + QLatin1Char(' ') + (capital ? kCapital : kSmall);
}

QString spelled(const QString& word)
{
    QStringList names;
    for (QChar c : word)
        if (!c.isSpace())
            names << letterName(c, Case::unsaid);
    return names.join(QStringLiteral(", "));
}

QString phrase(Event event, const QString& item)
{
    const QString text = item.trimmed();
    switch (event) {
    case Event::letterToSort:
    case Event::letterAgain:
        // The draw writes its number first: no letter, nothing said.
        if (text.size() != 1 || named(text.at(0)).first.isEmpty())
            return QString();
        return pattern(event).arg(letterName(text.at(0), Case::unsaid));
    case Event::letterWithCaseAgain:
        if (text.size() != 1 || named(text.at(0)).first.isEmpty())
            return QString();
        return pattern(event).arg(letterName(text.at(0), Case::said));
    case Event::letterToTurn:
        if (text.size() != 1 || named(text.at(0)).first.isEmpty())
            return QString();
        return pattern(event).arg(letterName(text.at(0), Case::said),
                                  isCapitalLetter(text.at(0)) ? kSmall : kCapital);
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
        return pattern(event).arg(text.toLower(), spelled(text), anySmall ? kCapitals : kSmalls);
    }
    case Event::wordAgain:
        if (text.isEmpty())
            return QString();
        return pattern(event).arg(text.toLower(), spelled(text));
    case Event::sentenceToCorrect:
        if (text.isEmpty())
            return QString();
        return pattern(event).arg(text);
    case Event::textAgain:
        return pattern(event).arg(asSaid(text));
    case Event::helpRead:
        return pattern(event).arg(linesAsSaid(item));
    case Event::tokensWon:
        if (text == QLatin1String("1"))
            return QStringLiteral("1 Grandipeti gagné sur 8");
        return pattern(event).arg(text);
    default:
        return pattern(event);
    }
}

} // namespace speech
