// SPDX-License-Identifier: GPL-3.0-or-later
// Where the seven files are found, over a table of folder layouts and
// environments: the file chosen for each name, the place it is named by in
// `grandipeti --dossiers`, and the bare name when no place has it.
#include "format/DataPlaces.h"
#include "support/Bytes.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using fmt::DataPlaces;

namespace {

// The variables that init saves and cleanup puts back. One that setEnvironment changes without
// being listed here would keep its new value in the tests that follow.
const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"};

} // namespace

// Runs the lookup on real files, in a temporary tree made afresh for each test and each data row.
// init saves the process state and builds the tree with a full installed folder; a test then sets
// variables with setEnvironment, adds files with make, chooses the current and installed folders,
// and compares the answers of fmt with the place it expects. cleanup undoes this, because the
// environment, the current folder and the installed folder belong to the whole process. The last
// test works differently: it reads the project's own texts and checks them against the kinds of
// place.
class TestPlaces : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each row of a
    // data-driven one, so rows cannot see each other's files or variables.
    void init();
    void cleanup();

    void lookup_data();
    void lookup();
    void listingTellsEveryPlaceAndFile();
    void fileSavedWhileRunningIsFound();
    void fileFoundNowhereIsItsBareName();
    void installedFolderLiesBesideTheBinFolder();
    void everyTextTellsThePlacesInOrder_data();
    void everyTextTellsThePlacesInOrder();

private:
    // The folder that a place's short name stands for.
    QString where(const QString& place) const { return m_folders.value(place); }
    // Sets the variables of a row: "NAME=value" with @place for a folder, "NAME" alone to unset.
    void setEnvironment(const QStringList& assignments) const;
    // Makes a file of a row: "place:name" a small file; "place:name=kind" with kind one of
    // dangling, unreadable, fifo, directory.
    void make(const QString& entry) const;

    // Owns the tree on disk: resetting the pointer deletes the folder with all that the row put in
    // it.
    std::unique_ptr<QTemporaryDir> m_root;
    // Short name to absolute path. The names ending in "Base" are what goes into XDG_DATA_DIRS;
    // the same name without "Base" is the grandipeti folder below it, where the files go.
    QHash<QString, QString> m_folders;
    // The value of each variable before the test. A null value means it was unset, which is kept
    // apart from set but empty.
    QHash<QByteArray, QByteArray> m_saved;
    QString m_previousDir;
};

// Saves the process state before anything changes it, then builds the tree. Only the installed
// folder gets files here; the other places start empty, so a row that adds nothing finds all its
// files among the installed ones.
void TestPlaces::init()
{
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; cleanup relies on that difference.
    for (const char* name : kVariables)
        m_saved.insert(name, qgetenv(name));
    m_previousDir = QDir::currentPath();
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // The names hold spaces, quotes, and the characters a shell would take
    // for a pattern, an escape or a new line.
    const QString root = m_root->path();
    // The user's folder below hangs from this one, so the default ~/.local/share/grandipeti and an
    // XDG_DATA_HOME of @home/.local/share lead to the same place.
    const QString home = root + QStringLiteral("/home of \"Zoé\" l'élève");
    m_folders = {
        {QStringLiteral("home"), home},
        {QStringLiteral("user"), home + QStringLiteral("/.local/share/grandipeti")},
        {QStringLiteral("schoolBase"), root + QStringLiteral("/l'école \"Jules Ferry\"/share")},
        {QStringLiteral("school"),
         root + QStringLiteral("/l'école \"Jules Ferry\"/share/grandipeti")},
        {QStringLiteral("school2Base"), root + QStringLiteral("/école 2/share")},
        {QStringLiteral("school2"), root + QStringLiteral("/école 2/share/grandipeti")},
        {QStringLiteral("oddBase"), root + QStringLiteral("/la *classe? [CP]\\b\nsuite")},
        {QStringLiteral("odd"), root + QStringLiteral("/la *classe? [CP]\\b\nsuite/grandipeti")},
        {QStringLiteral("cwd"), root + QStringLiteral("/ma classe \"CP b\"")},
        {QStringLiteral("elsewhere"), root + QStringLiteral("/ailleurs")},
        {QStringLiteral("installed"), root + QStringLiteral("/installé/share/grandipeti")},
    };
    // mkpath also makes the parents, which is why home and the "Base" folders are not in the list.
    for (const char* place : {"user", "school", "school2", "odd", "cwd", "elsewhere"})
        QVERIFY(QDir().mkpath(where(place)));
    QVERIFY(QDir().mkpath(where("installed")));
    // Each installed file must exist beforehand, since a row with an empty "expected" column
    // claims that all of them come from here.
    for (const QString& name : fmt::dataFileNames())
        make(QStringLiteral("installed:") + name);
}

// Puts the process back as init found it. The current folder is left first, because it may lie
// inside the tree that the last step deletes.
void TestPlaces::cleanup()
{
    QDir::setCurrent(m_previousDir);
    // A variable that was unset is unset again rather than set to nothing, so that later code sees
    // exactly the environment the program was started with.
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        if (it.value().isNull())
            qunsetenv(it.key().constData());
        else
            qputenv(it.key().constData(), it.value());
    }
    // The installed folder is remembered by fmt between calls, so without this the next test would
    // start with a path to a deleted tree.
    fmt::setInstalledFolder(QString());
    m_root.reset();
}

// Works through the assignments in order and changes the real process environment. Variables that
// are not mentioned keep their value, so a row names all three if it is not to depend on the
// machine.
void TestPlaces::setEnvironment(const QStringList& assignments) const
{
    for (const QString& assignment : assignments) {
        // Without "=", indexOf gives -1 and left(-1) returns the whole string, so "HOME" yields
        // the name HOME and is unset. "HOME=" has its sign at 4, yields the same name and an empty
        // value, and is set to nothing.
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        const QByteArray name = assignment.left(equals).toUtf8();
        if (equals < 0) {
            qunsetenv(name.constData());
            continue;
        }
        QString value = assignment.mid(equals + 1);
        // Longest names first, so that @school2Base is not read as @school.
        QStringList places = m_folders.keys();
        // With "school" replaced first, "@schoolBase" would become the path of the school's
        // grandipeti folder followed by "Base", a folder that does not exist. Sorted by length,
        // "@school2Base" goes first, then "@schoolBase", and "@school" only later.
        std::sort(places.begin(), places.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& place : places)
            value.replace(QLatin1Char('@') + place, where(place));
        // The value is turned into bytes as Qt does for file names, so the accents in a folder's
        // name match those of the folder made on disk.
        qputenv(name.constData(), QFile::encodeName(value));
    }
}

// Splits the entry at its first ":" and then at "=": "user:Mot.txt=fifo" gives the place user, the
// name Mot.txt and the kind fifo. The folder must already exist. A failed check here ends only
// this helper, though the test is still marked as failed.
void TestPlaces::make(const QString& entry) const
{
    const QString place = entry.section(QLatin1Char(':'), 0, 0);
    const QString rest = entry.section(QLatin1Char(':'), 1);
    const QString name = rest.section(QLatin1Char('='), 0, 0);
    const QString kind = rest.section(QLatin1Char('='), 1);
    const QString path = where(place) + QLatin1Char('/') + name;
    if (kind == QLatin1String("dangling")) {
        // The link points into "nowhere", a folder that init does not make, so the link exists
        // while its target does not.
        QVERIFY(QFile::link(m_root->path() + QStringLiteral("/nowhere/") + name, path));
    } else if (kind == QLatin1String("fifo")) {
        // Opening a FIFO to read normally waits for a writer, and none comes here: a lookup that
        // simply opened each candidate would hang on this entry.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        // The content is the file's own name and a line end, enough to make it a plain file that
        // is not empty.
        testfiles::writeBytes(path, name.toUtf8() + '\n');
    }
}

void TestPlaces::lookup_data()
{
    // The columns are what lookup fetches by name: the assignments for setEnvironment, the entries
    // for make, the short name of the current folder, and the exceptions to "installed".
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("startedIn");
    // Where each of the seven comes from: "installed" unless named here as
    // "name:place" ("none": from nowhere).
    QTest::addColumn<QStringList>("expected");

    // The usual environment: a user's folder and two school folders, all absolute. The variables
    // name the parent folders, and the lookup adds "grandipeti" to each.
    const QStringList standard = {QStringLiteral("HOME=@home"),
                                  QStringLiteral("XDG_DATA_HOME=@home/.local/share"),
                                  QStringLiteral("XDG_DATA_DIRS=@schoolBase:@school2Base")};
    const QString elsewhere = QStringLiteral("elsewhere");
    const QString cwd = QStringLiteral("cwd");

    QTest::newRow("only the installed files")
        << standard << QStringList() << elsewhere << QStringList();
    QTest::newRow("a file only in the school folder")
        << standard << QStringList{"school:Mot.txt"} << elsewhere << QStringList{"Mot.txt:school"};
    // Each file is looked up on its own: Mot.txt comes from the user's folder although the school
    // has one too, while Mon.bmp, which only the school has, still comes from the school.
    QTest::newRow("a file in both the user's and the school folder")
        << standard
        << QStringList{"user:Mot.txt", "user:adresse.adr", "school:Mot.txt", "school:Mon.bmp"}
        << elsewhere << QStringList{"Mot.txt:user", "adresse.adr:user", "Mon.bmp:school"};
    QTest::newRow("the school folders in their order")
        << standard << QStringList{"school:adresse.adr", "school2:adresse.adr", "school2:Mnon.bmp"}
        << elsewhere << QStringList{"adresse.adr:school", "Mnon.bmp:school2"};
    // Something that bears the right name but cannot be read as a file does not stop the search:
    // this row and the next two expect the following place that has a real file.
    QTest::newRow("a dangling link")
        << standard << QStringList{"user:Mot.txt=dangling", "school:Mot.txt"} << elsewhere
        << QStringList{"Mot.txt:school"};
    QTest::newRow("a FIFO in place of a file")
        << standard << QStringList{"user:Mot.txt=fifo", "school:Mot.txt", "user:Moui.bmp"}
        << elsewhere << QStringList{"Mot.txt:school", "Moui.bmp:user"};
    QTest::newRow("a directory in place of a file")
        << standard << QStringList{"user:adresse.adr=directory", "school2:adresse.adr"} << elsewhere
        << QStringList{"adresse.adr:school2"};
    // The current folder holds Mot.txt, so it counts as a place and comes before the user's
    // folder, for its picture Mon.bmp too. What it lacks is still sought in the places after it.
    QTest::newRow("a current folder with Mot.txt, its name with spaces and quotes")
        << standard
        << QStringList{"cwd:Mot.txt", "cwd:Mon.bmp", "user:Mot.txt", "user:adresse.adr",
                       "user:Grandioui.bmp"}
        << cwd
        << QStringList{"Mot.txt:cwd", "Mon.bmp:cwd", "adresse.adr:user", "Grandioui.bmp:user"};
    QTest::newRow("a current folder with adresse.adr only")
        << standard << QStringList{"cwd:adresse.adr"} << cwd << QStringList{"adresse.adr:cwd"};
    // Mot.txt or adresse.adr is what makes the current folder a place. Pictures alone do not, so
    // starting the program in some folder of images leaves the installed pictures in use.
    QTest::newRow("a current folder with pictures only is not used")
        << standard << QStringList{"cwd:Mon.bmp", "cwd:Grandinon.bmp"} << cwd << QStringList();
    QTest::newRow("a current folder whose Mot.txt is a directory is not used")
        << standard << QStringList{"cwd:Mot.txt=directory", "cwd:Mon.bmp"} << cwd << QStringList();
    // "=gone" removes one of the files that init installed. It is the only way to reach "none", as
    // each name is otherwise found in the installed folder at the latest.
    QTest::newRow("a file found nowhere")
        << standard << QStringList{"user:Mot.txt", "installed:Grandinon.bmp=gone"} << elsewhere
        << QStringList{"Mot.txt:user", "Grandinon.bmp:none"};
    // Without XDG_* the user's folder is ~/.local/share/grandipeti and the
    // school's /usr/local/share and /usr/share, which this machine may hold:
    // all seven are put in the user's folder.
    QStringList allInUser, allFromUser;
    for (const QString& name : fmt::dataFileNames()) {
        allInUser << QStringLiteral("user:") + name;
        allFromUser << name + QStringLiteral(":user");
    }
    QTest::newRow("XDG_* unset") << QStringList{"HOME=@home", "XDG_DATA_HOME", "XDG_DATA_DIRS"}
                                 << allInUser << elsewhere << allFromUser;
    // A variable set to nothing must give the same places as an unset one, hence the same files
    // and the same expectations as the row above.
    QTest::newRow("XDG_* empty") << QStringList{"HOME=@home", "XDG_DATA_HOME=", "XDG_DATA_DIRS="}
                                 << allInUser << elsewhere << allFromUser;
    // A relative XDG_DATA_HOME is passed over in favour of ~/.local/share, so Mot.txt still comes
    // from the user. In XDG_DATA_DIRS the relative entry and the empty one after the last colon
    // are dropped, and the school folder between them stays.
    QTest::newRow("relative XDG_* values")
        << QStringList{"HOME=@home", "XDG_DATA_HOME=relative/share",
                       "XDG_DATA_DIRS=relative:@schoolBase:"}
        << QStringList{"user:Mot.txt", "school:Mot.txt", "school:adresse.adr"} << elsewhere
        << QStringList{"Mot.txt:user", "adresse.adr:school"};
    // Both entries are relative, "./share" as well, so nothing names the school folder and its
    // Mot.txt must not be found.
    QTest::newRow("only relative school folders")
        << QStringList{"HOME=@home", "XDG_DATA_HOME=@home/.local/share",
                       "XDG_DATA_DIRS=share:./share"}
        << QStringList{"school:Mot.txt"} << elsewhere << QStringList();
    // A relative home would name a folder that depends on where the program
    // was started: there is no user's folder then, nor without a home.
    QTest::newRow("a relative HOME")
        << QStringList{"HOME=relative home", "XDG_DATA_HOME", "XDG_DATA_DIRS=@schoolBase"}
        << QStringList{"user:Mot.txt", "school:adresse.adr"} << elsewhere
        << QStringList{"adresse.adr:school"};
    QTest::newRow("no HOME") << QStringList{"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS=@schoolBase"}
                             << QStringList{"school:adresse.adr"} << elsewhere
                             << QStringList{"adresse.adr:school"};
    QTest::newRow("a relative XDG_DATA_HOME without HOME")
        << QStringList{"HOME=", "XDG_DATA_HOME=share", "XDG_DATA_DIRS=@schoolBase"}
        << QStringList{"school:Mot.txt"} << elsewhere << QStringList{"Mot.txt:school"};
    // An absolute XDG_DATA_HOME is enough by itself; HOME matters only when that variable gives no
    // usable folder.
    QTest::newRow("a user's folder given without HOME")
        << QStringList{"HOME", "XDG_DATA_HOME=@home/.local/share", "XDG_DATA_DIRS=@schoolBase"}
        << QStringList{"user:Mnon.bmp"} << elsewhere << QStringList{"Mnon.bmp:user"};
    // The odd folder comes first in XDG_DATA_DIRS and wins for Mot.txt only if its name is taken
    // literally; read as a pattern or cut at the new line, it would lose to the school.
    QTest::newRow("folder names with patterns, a backslash and a new line")
        << QStringList{"HOME=@home", "XDG_DATA_HOME=@home/.local/share",
                       "XDG_DATA_DIRS=@oddBase:@schoolBase"}
        << QStringList{"odd:Mot.txt", "school:Mot.txt", "school:Moui.bmp"} << elsewhere
        << QStringList{"Mot.txt:odd", "Moui.bmp:school"};
    // Named as installed, in the last place, even when also among the school's.
    QTest::newRow("the installed folder also among the school's")
        << QStringList{"HOME=@home", "XDG_DATA_HOME=@home/.local/share",
                       "XDG_DATA_DIRS=@installed/..:@schoolBase"}
        << QStringList{"school:Mot.txt"} << elsewhere << QStringList{"Mot.txt:school"};
}

// Sets up one row, then asks three ways for each file: find on one set of places, dataFilePath,
// which works out the places itself, and the printed listing. All three must agree.
void TestPlaces::lookup()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, files);
    QFETCH(QString, startedIn);
    QFETCH(QStringList, expected);

    // The variables, files and folders must all be in place before currentDataPlaces is called
    // below, since the answer depends on each of them.
    setEnvironment(environment);
    for (const QString& entry : files) {
        // "=gone" is handled here and not in make, because it takes away a file instead of making
        // one.
        if (entry.endsWith(QLatin1String("=gone")))
            QVERIFY(QFile::remove(where(entry.section(':', 0, 0)) + '/' +
                                  entry.section(':', 1).section('=', 0, 0)));
        else
            make(entry);
    }
    QVERIFY(QDir::setCurrent(where(startedIn)));
    fmt::setInstalledFolder(where("installed"));

    const DataPlaces places = fmt::currentDataPlaces();
    const QString listing = fmt::dataPlacesListing(places);
    // The label tells the kind of place, not which folder it is: the three school folders share
    // one, so only the path tells them apart.
    const QHash<QString, QString> labels = {
        {"cwd", "dossier courant"},       {"user", "dossier personnel"},
        {"school", "dossier de l'école"}, {"school2", "dossier de l'école"},
        {"odd", "dossier de l'école"},    {"installed", "fichiers installés"}};
    // Goes over all seven names, not just those in the row, so that a file which wrongly changes
    // place is noticed as well.
    for (const QString& name : fmt::dataFileNames()) {
        // "expected" lists only exceptions: with "Mot.txt:school", Mot.txt is sought under school
        // and the other six keep "installed".
        QString place = QStringLiteral("installed");
        for (const QString& entry : expected)
            if (entry.section(QLatin1Char(':'), 0, 0) == name)
                place = entry.section(QLatin1Char(':'), 1);
        const fmt::FoundDataFile found = places.find(name);
        if (place == QLatin1String("none")) {
            // A file found nowhere has an empty path in the result of find, while dataFilePath
            // gives the bare name, so that its caller still has a name to open and to report.
            QCOMPARE(found.path, QString());
            QCOMPARE(fmt::dataFilePath(name), name);
            QVERIFY2(listing.contains(QStringLiteral("\n%1 : introuvable (le programme dira « "
                                                     "Impossible d'ouvrir le fichier %1 »)\n")
                                          .arg(name)),
                     qPrintable(listing));
            continue;
        }
        // The current and the installed folders are named with every link
        // resolved; the others as the environment gives them.
        const bool resolved = place == QLatin1String("cwd") || place == QLatin1String("installed");
        // The temporary folder may itself be reached through a link, so the expected path is
        // resolved in the same way before it is compared.
        const QString folder = resolved ? QDir(where(place)).canonicalPath() : where(place);
        const QString path = folder + QLatin1Char('/') + name;
        QCOMPARE(found.path, path);
        QCOMPARE(found.label, labels.value(place));
        QCOMPARE(fmt::dataFilePath(name), path);
        // The line ends on both sides make this match a whole line of the listing, not part of a
        // "passé" line. Passing the three values in a single arg call keeps a "%" in one of them
        // from being taken for a place marker.
        QVERIFY2(listing.contains(QStringLiteral("\n%1 : %2, %3\n").arg(name, found.label, path)),
                 qPrintable(listing));
    }
}

// Compares the whole listing, so it also fixes the order of the places and of the files, the blank
// line between the two parts and the indents, which lookup does not check.
void TestPlaces::listingTellsEveryPlaceAndFile()
{
    setEnvironment({"HOME=@home", "XDG_DATA_HOME=@home/.local/share",
                    "XDG_DATA_DIRS=@schoolBase:@school2Base"});
    // Each entry sets up one case: Mot.txt is found before its dangling link is reached,
    // adresse.adr is found after a FIFO is passed, and Grandioui.bmp has only a directory to its
    // name once the installed one is removed.
    make("cwd:Mot.txt");
    make("user:Mot.txt=dangling");
    make("user:adresse.adr=fifo");
    make("school:adresse.adr");
    QVERIFY(QFile::remove(where("installed") + "/Grandioui.bmp"));
    make("school2:Grandioui.bmp=directory");
    QVERIFY(QDir::setCurrent(where("cwd")));
    fmt::setInstalledFolder(where("installed"));

    const QString installed = QDir(where("installed")).canonicalPath();
    QString expected = QStringLiteral(
        "Grandipeti cherche chaque fichier dans ces dossiers, le premier trouvé l'emporte :\n");
    expected += "  dossier courant : " + where("cwd") + "\n";
    expected += "  dossier personnel : " + where("user") + "\n";
    expected += "  dossier de l'école : " + where("school") + "\n";
    expected += "  dossier de l'école : " + where("school2") + "\n";
    expected += "  fichiers installés : " + installed + "\n\n";
    // The dangling link in the user's folder is not mentioned, because the search for Mot.txt
    // ended in the current folder before it.
    expected += "Mot.txt : dossier courant, " + where("cwd") + "/Mot.txt\n";
    expected += "adresse.adr : dossier de l'école, " + where("school") + "/adresse.adr\n";
    // A "passé" line tells of an entry that exists but was skipped. The current folder has no
    // adresse.adr at all, and that gets no line.
    expected += "    passé : " + where("user") + "/adresse.adr (illisible)\n";
    for (const char* name : {"Mon.bmp", "Moui.bmp", "Mnon.bmp"})
        expected += QStringLiteral("%1 : fichiers installés, %2/%1\n").arg(name, installed);
    expected += "Grandioui.bmp : introuvable (le programme dira « Impossible d'ouvrir le fichier "
                "Grandioui.bmp »)\n";
    expected += "    passé : " + where("school2") + "/Grandioui.bmp (illisible)\n";
    expected += "Grandinon.bmp : fichiers installés, " + installed + "/Grandinon.bmp\n";
    QCOMPARE(fmt::dataPlacesListing(fmt::currentDataPlaces()), expected);

    // A dangling link is told as such when nothing before it was found.
    QVERIFY(QFile::remove(where("cwd") + "/Mot.txt"));
    // Without Mot.txt the current folder would stop being a place; the word list keeps it one.
    // Mot.txt is then missing there and among the installed files, which leaves the dangling link
    // as the only trace of it.
    make("cwd:adresse.adr");
    QVERIFY(QFile::remove(where("installed") + "/Mot.txt"));
    QVERIFY(fmt::dataPlacesListing(fmt::currentDataPlaces())
                .contains("Mot.txt : introuvable (le programme dira « Impossible d'ouvrir le "
                          "fichier Mot.txt »)\n    passé : " +
                          where("user") + "/Mot.txt (lien vers un fichier absent)\n"));
}

// Changes the files between calls without setting anything up again: dataFilePath must look at the
// disk on each call, and an answer kept from an earlier one would fail here.
void TestPlaces::fileSavedWhileRunningIsFound()
{
    setEnvironment({"HOME=@home", "XDG_DATA_HOME=@home/.local/share", "XDG_DATA_DIRS=@schoolBase"});
    QVERIFY(QDir::setCurrent(where("elsewhere")));
    fmt::setInstalledFolder(where("installed"));
    const QString installed = QDir(where("installed")).canonicalPath();
    QCOMPARE(fmt::dataFilePath("Mot.txt"), installed + "/Mot.txt");
    // The file is added first in the school folder and then in the user's, so each new one comes
    // earlier in the search and must take over from the last.
    make("school:Mot.txt");
    QCOMPARE(fmt::dataFilePath("Mot.txt"), where("school") + "/Mot.txt");
    make("user:Mot.txt");
    QCOMPARE(fmt::dataFilePath("Mot.txt"), where("user") + "/Mot.txt");
    // And back when the teacher's own file goes away.
    QVERIFY(QFile::remove(where("user") + "/Mot.txt"));
    QCOMPARE(fmt::dataFilePath("Mot.txt"), where("school") + "/Mot.txt");
    // The current folder counts once it holds the word list.
    make("elsewhere:adresse.adr");
    // The folder was already current but held neither Mot.txt nor adresse.adr, so it was no place
    // until this file was made.
    QCOMPARE(fmt::dataFilePath("adresse.adr"), where("elsewhere") + "/adresse.adr");
}

// setInstalledFolder is deliberately not called: init has filled that folder, but nothing names
// it, and the user's and school folders are empty. All seven names must then come back unchanged.
void TestPlaces::fileFoundNowhereIsItsBareName()
{
    setEnvironment({"HOME=@home", "XDG_DATA_HOME=@home/.local/share", "XDG_DATA_DIRS=@schoolBase"});
    QVERIFY(QDir::setCurrent(where("elsewhere")));
    for (const QString& name : fmt::dataFileNames())
        QCOMPARE(fmt::dataFilePath(name), name);
}

void TestPlaces::installedFolderLiesBesideTheBinFolder()
{
    // The last part of the path, "bin", gives way to "share/grandipeti" beside it. Only the text
    // of the path matters, so the folder need not exist.
    QCOMPARE(fmt::installedFolderBeside(QStringLiteral("/opt/école/bin")),
             QStringLiteral("/opt/école/share/grandipeti"));
}

void TestPlaces::everyTextTellsThePlacesInOrder_data()
{
    // A file of the sources, and the part of it that lists the places: from
    // the first line that begins with `from` to the next that begins with
    // `to`, where the text goes on to what it says of every place.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("the lookup's own header") << "src/format/DataPlaces.h"
                                             << "// Where Grandipeti"
                                             << "// A file that";
    // The lines sought are string literals in the source, so both markers include the indent and
    // the opening quote; a change of layout there needs the same change here.
    QTest::newRow("--help") << "src/app/CommandLine.cpp"
                            << "    \"Chaque fichier"
                            << "    \"Les enseignants";
    QTest::newRow("README") << "README.md"
                            << "1. le dossier d'où"
                            << "Un fichier absent";
    QTest::newRow("manual page") << "packaging/man/grandipeti.6.scd"
                                 << ". the current folder"
                                 << "A file that";
    QTest::newRow("French manual page") << "packaging/man/grandipeti.fr.6.scd"
                                        << ". le dossier courant"
                                        << "Un fichier absent";
}

// Each text that tells where the files are found names every kind of place,
// in the order they are searched: a place added to the lookup cannot leave
// one of them behind. Each kind is told by what marks it in every language.
void TestPlaces::everyTextTellsThePlacesInOrder()
{
    QFETCH(QString, file);
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Keyed by the names that kinds() gives. Each mark is a word that stays the same in French and
    // English text: "install" fits both "installed" and "installés", and the file name adresse.adr
    // stands for the current folder, which counts by what it holds.
    const QHash<QString, QString> marks{
        {QStringLiteral("dossier courant"), QStringLiteral("adresse.adr")},
        {QStringLiteral("dossier personnel"), QStringLiteral("XDG_DATA_HOME")},
        {QStringLiteral("dossier de l'école"), QStringLiteral("XDG_DATA_DIRS")},
        {QStringLiteral("fichiers installés"), QStringLiteral("install")}};
    const QStringList kinds = fmt::DataPlaces::kinds();
    // A kind added to the lookup fails here until it gets a mark. With the check in the loop
    // below, equal sizes also mean that no mark is left over for a kind that is gone.
    QCOMPARE(marks.size(), kinds.size());

    QFile source(QStringLiteral(GRANDIPETI_SOURCE_DIR "/") + file);
    QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(file));
    QString part;
    bool in = false;
    // Collects the lines from the first that begins with `from` up to, but not including, the next
    // that begins with `to`. If `to` is not met, the part runs to the end of the file.
    for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'))) {
        if (!in && line.startsWith(from))
            in = true;
        else if (in && !to.isEmpty() && line.startsWith(to))
            break;
        if (in)
            part += line + QLatin1Char('\n');
    }
    // Without this, a reworded first line would show up below as a missing place, which would
    // point to the wrong cause.
    QVERIFY2(!part.isEmpty(), qPrintable(file + QStringLiteral(": no part begins with ") + from));
    qsizetype at = 0;
    for (const QString& kind : kinds) {
        QVERIFY2(marks.contains(kind), qPrintable(QStringLiteral("no mark for ") + kind));
        // The search starts after the previous mark, and that is what checks the order: if
        // XDG_DATA_DIRS stood only before XDG_DATA_HOME, it would not be found from there, and the
        // result would be -1.
        const qsizetype found = part.indexOf(marks.value(kind), at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("%1 does not tell the %2 (%3) after the "
                                                       "places before it")
                                            .arg(file, kind, marks.value(kind))));
        at = found + marks.value(kind).size();
    }
}

// The tests need no window, so this main makes a QCoreApplication and runs without a display. The
// moc file is included after it because the class with Q_OBJECT is declared in this source and not
// in a header.
QTEST_GUILESS_MAIN(TestPlaces)
#include "tst_places.moc"
