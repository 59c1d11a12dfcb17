// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "format/DataPlaces.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {

// Answers a run that opens no window: a single argument is matched against three known words,
// whose text goes to standard output with status 0, while anything else gets one line on standard
// error and status 2. Listing the folders needs a Qt application object first, because the
// installed folder is worked out from the program's own place and stored before the listing reads
// it.
const char kUsage[] =
    "Utilisation : grandipeti [--voix | --sans-voix] [--clavier | --sans-clavier]\n"
    "                         [--contraste | --sans-contraste]\n"
    "                         [--dossiers | --help | --version]\n"
    "Grandipeti apprend aux jeunes enfants les majuscules et les minuscules.\n"
    "Sans argument, ou avec seulement --voix, --sans-voix, --clavier, --sans-clavier,\n"
    "--contraste ou --sans-contraste, le programme s'ouvre.\n"
    "  --dossiers      dit dans quels dossiers Grandipeti cherche ses fichiers (Mot.txt,\n"
    "                  adresse.adr et les images) et d'où vient chacun\n"
    "  --help          affiche cette aide\n"
    "  --version       affiche la version de Grandipeti\n"
    "  --voix          lit les consignes à voix haute\n"
    "  --sans-voix     ne les lit pas\n"
    "  --clavier       montre le clavier à l'écran dès l'ouverture des exercices 2, 3 et 4\n"
    "  --sans-clavier  ne le montre que si l'enfant touche l'écran\n"
    "  --contraste     affiche les fenêtres en contraste élevé, pour les enfants\n"
    "                  qui voient mal\n"
    "  --sans-contraste  les affiche dans leurs couleurs habituelles\n"
    "                  (chacun passe avant les réglages de grandipeti.conf)\n"
    "Chaque fichier est pris dans le premier de ces dossiers qui l'a : le dossier courant\n"
    "s'il contient Mot.txt ou adresse.adr, le dossier personnel ($XDG_DATA_HOME/grandipeti),\n"
    "ceux de l'école (grandipeti dans chacun des $XDG_DATA_DIRS), les fichiers installés.\n"
    "Les enseignants font leurs listes de mots et de phrases avec grandipeti-contenu.\n";

// Writes UTF-8 whatever the locale, and flushes so that the text is out before the caller returns
// its status.
void print(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fflush(to);
}

// An argument as the message shows it, on the one line.
QString shown(const char* argument)
{
    QString text = QString::fromLocal8Bit(argument);
    // Each character below 0x20 becomes a question mark, so a newline (10) inside the argument
    // cannot split the message in two.
    for (QChar& c : text)
        if (c.unicode() < 0x20)
            c = QLatin1Char('?');
    return text;
}

} // namespace

// Needs a living application object for applicationDirPath, and must run before currentDataPlaces,
// which reads the folder stored here.
void findInstalledFolder()
{
    fmt::setInstalledFolder(fmt::installedFolderBeside(QCoreApplication::applicationDirPath()));
}

int answerCommandLine(int argc, char** argv)
{
    const QByteArray argument = argv[1];
    // The count is tested before the word, so "--help --version" is refused with 2; "--voix
    // --help" gets through, since runPegra1 has already taken the switch out.
    if (argc > 2) {
        print(stderr, QStringLiteral("grandipeti : un seul argument à la fois (voir grandipeti "
                                     "--help)\n"));
        return 2;
    }
    if (argument == "--dossiers") {
        // Only the program's name reaches Qt; its folder gives the installed one.
        int ownArgc = 1;
        // Qt keeps a reference to ownArgc, which therefore has to be declared first and outlive
        // the application object.
        QCoreApplication application(ownArgc, argv);
        findInstalledFolder();
        print(stdout, fmt::dataPlacesListing(fmt::currentDataPlaces()));
        return 0;
    }
    if (argument == "--help") {
        print(stdout, QString::fromUtf8(kUsage));
        return 0;
    }
    if (argument == "--version") {
        print(stdout, QStringLiteral("grandipeti " GRANDIPETI_VERSION "\n"));
        return 0;
    }
    print(stderr, QStringLiteral("grandipeti : argument inconnu « %1 » (voir grandipeti --help)\n")
                      .arg(shown(argv[1])));
    return 2;
}
