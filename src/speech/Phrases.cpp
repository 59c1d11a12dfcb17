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
    case Event::quitQuestion:
        return QStringLiteral("Oh là là... Tu veux vraiment me quitter ?");
    case Event::textAgain:
    case Event::letterAgain:
    case Event::letterWithCaseAgain:
        return QStringLiteral("%1");
    case Event::wordAgain:
        return QStringLiteral("Le mot %1, qui s'écrit : %2.");
    }
    return QString();
}

// Texts on the screen that are not said as they are written; any other
// text is said as shown.
const std::array<std::pair<const char*, const char*>, 12> kShownAsSaid{{
    {"Beurkkk....", "Beurk ! Ce n'est pas la bonne réponse."},
    {"Bravo...Bonne réponse !", "Bravo... Bonne réponse !"},
    {"8 Grandipetis de gagné", "Huit Grandipetis de gagné !"},
    {"Tu es trés fort (e)", "Tu es très fort !"},
    {"BIG CHAMPION", "Big champion !"},
    {"--------------->", ""},
    {"Vérifier ta réponse --->", "Vérifier ta réponse"},
    {"Exercice n°:1", "Exercice numéro 1"},
    {"Exercice n°:2", "Exercice numéro 2"},
    {"Exercice n°:3", "Exercice numéro 3"},
    {"Exercice n°:4", "Exercice numéro 4"},
    {"QUITTER", "Quitter"},
}};

QString asSaid(const QString& shown)
{
    const QString text = shown.trimmed();
    for (const auto& [written, said] : kShownAsSaid)
        if (text == QString::fromUtf8(written))
            return QString::fromUtf8(said);
    return text;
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
    default:
        return pattern(event);
    }
}

} // namespace speech
