// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a switch is on, the voice, the on-screen keyboard or high contrast:
// the user's settings file over the school's, "--voix" and "--sans-voix",
// "--clavier" and "--sans-clavier", "--contraste" and "--sans-contraste" over
// both, off when nothing says.
#include "app/SwitchArguments.h"
#include "format/Settings.h"
#include "support/Bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

// Checks what a switch comes to when files and options disagree. init() gives a data row its own
// temporary tree and points the XDG variables at it, and write() puts a grandipeti.conf into a
// folder of that tree. wanted() then asks for the final answer, savedForTheUser() rewrites the
// user's text and reads it back, and arguments() works on an argv built in memory. Qt Test calls
// init() and cleanup() around each row, so files left by one row can't decide the next.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        // The settings are looked for through these variables, so they have to be set before a
        // slot reads a switch; otherwise the real settings of whoever runs the suite would decide.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root->filePath("user")));
        // A colon-separated list, the preferred folder first. The XDG rules have a relative path
        // ignored, so the entry in the middle must neither count nor stop the search: a file in
        // school2 alone still has to be found.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_root->filePath("school1") +
                                                     ":relative:" + m_root->filePath("school2")));
    }
    // Destroying the QTemporaryDir deletes the tree. The variables go on naming the deleted
    // folders until the next init() sets them again.
    void cleanup() { m_root.reset(); }

    void wanted_data();
    void wanted();
    void savedForTheUser_data();
    void savedForTheUser();
    void arguments_data();
    void arguments();

private:
    void write(const QString& folder, const QByteArray& text)
    {
        // Null and empty differ here: a default QByteArray means that the file doesn't exist,
        // while QByteArray("") would write an empty one.
        if (text.isNull())
            return;
        testfiles::writeBytes(m_root->filePath(folder + "/grandipeti/grandipeti.conf"), text);
    }
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestSettings::wanted_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("school1");
    QTest::addColumn<QByteArray>("school2");
    // Three states: empty when the command line says nothing, otherwise the value it imposes.
    QTest::addColumn<std::optional<bool>>("fromCommandLine");
    QTest::addColumn<bool>("on");

    // The rows spell the keys out in their file texts, so a constant that no longer matched
    // "voix", "clavier" or "contraste" would fail the rows that expect a file to switch it on.
    const QByteArray voice(fmt::kVoiceKey);
    const QByteArray keyboard(fmt::kKeyboardKey);
    const QByteArray contrast(fmt::kContrastKey);
    const QByteArray none;
    const std::optional<bool> unsaid;
    QTest::newRow("no file") << voice << none << none << none << unsaid << false;
    // Only the last folder of the list has a file, behind the relative entry and a school1 without
    // one.
    QTest::newRow("school on") << voice << none << none << QByteArray("voix=oui\n") << unsaid
                               << true;
    // "non" is an answer and ends the search; only a file that says nothing lets the next one
    // speak.
    QTest::newRow("first school over second")
        << voice << none << QByteArray("voix=non\n") << QByteArray("voix=oui\n") << unsaid << false;
    QTest::newRow("user over school")
        << voice << QByteArray("voix=non\n") << QByteArray("voix=oui\n") << none << unsaid << false;
    // Blanks around the key and the value, and the carriage return of a Windows line end, are not
    // part of either.
    QTest::newRow("user on") << voice << QByteArray("# réglages\n voix = oui \r\n") << none << none
                             << unsaid << true;
    QTest::newRow("user without the key: school")
        << voice << QByteArray("autre=1\n") << QByteArray("voix=oui\n") << none << unsaid << true;
    QTest::newRow("commented out")
        << voice << QByteArray("#voix=oui\n") << none << none << unsaid << false;
    // A value other than "oui" or "non" counts as a missing line, not as off: the school's "oui"
    // decides.
    QTest::newRow("odd value ignored") << voice << QByteArray("voix=peut-être\n")
                                       << QByteArray("voix=oui\n") << none << unsaid << true;
    // Both files say "non", so the true can come from the command line alone.
    QTest::newRow("--voix over both")
        << voice << QByteArray("voix=non\n") << QByteArray("voix=non\n") << none
        << std::optional<bool>(true) << true;
    QTest::newRow("--sans-voix over both")
        << voice << QByteArray("voix=oui\n") << QByteArray("voix=oui\n") << none
        << std::optional<bool>(false) << false;
    // The keyboard's key is read as the voice's is, each on its own.
    QTest::newRow("keyboard: the voice's line says nothing of it")
        << keyboard << QByteArray("voix=oui\n") << QByteArray("voix=oui\n") << none << unsaid
        << false;
    QTest::newRow("keyboard: user over school")
        << keyboard << QByteArray("clavier=non\nvoix=oui\n") << QByteArray("clavier=oui\n") << none
        << unsaid << false;
    QTest::newRow("keyboard: user on, voice off")
        << keyboard << QByteArray("voix=non\n clavier = oui \r\n") << none << none << unsaid
        << true;
    // The search passes over two things in turn, a user's value that can't be used and a school1
    // without a file, before school2 answers.
    QTest::newRow("keyboard: odd value ignored")
        << keyboard << QByteArray("clavier=toujours\n") << none << QByteArray("clavier=oui\n")
        << unsaid << true;
    QTest::newRow("--sans-clavier over both")
        << keyboard << QByteArray("clavier=oui\n") << QByteArray("clavier=oui\n") << none
        << std::optional<bool>(false) << false;
    // The contrast's key likewise, on its own.
    QTest::newRow("contrast: the others' lines say nothing of it")
        << contrast << QByteArray("voix=oui\nclavier=oui\n") << none << none << unsaid << false;
    QTest::newRow("contrast: school on")
        << contrast << none << none << QByteArray("contraste=oui\n") << unsaid << true;
    QTest::newRow("contrast: user over school")
        << contrast << QByteArray("contraste=non\n") << QByteArray("contraste=oui\n") << none
        << unsaid << false;
    QTest::newRow("contrast: odd value ignored")
        << contrast << QByteArray("contraste=fort\n") << QByteArray("contraste=oui\n") << none
        << unsaid << true;
    QTest::newRow("--contraste over both")
        << contrast << QByteArray("contraste=non\n") << QByteArray("contraste=non\n") << none
        << std::optional<bool>(true) << true;
}

// Lays the row's files down, finds the switch that goes with its key, then asks for the final
// answer. A null column leaves its file out.
void TestSettings::wanted()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, school1);
    QFETCH(QByteArray, school2);
    QFETCH(std::optional<bool>, fromCommandLine);
    QFETCH(bool, on);
    write("user", user);
    write("school1", school1);
    write("school2", school2);
    // Stays null if no known switch has the row's key; the QVERIFY below then ends the row before
    // the pointer is followed.
    const Switch* which = nullptr;
    for (const Switch* known : {&kVoiceSwitch, &kKeyboardSwitch, &kContrastSwitch})
        if (key == known->key)
            which = known;
    QVERIFY(which);
    QCOMPARE(switchWanted(*which, fromCommandLine), on);
}

// Each "after" is the whole text expected, line order included. The old line of the switch goes
// and the new one comes last: in the clavier row the school comment moves up from third to second
// and "clavier=oui" ends the text.
void TestSettings::savedForTheUser_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("voix") << QByteArray("voix") << QByteArray("autre=1\nvoix=non\n")
                          << QByteArray("autre=1\nvoix=oui\n");
    QTest::newRow("clavier beside the voice")
        << QByteArray("clavier") << QByteArray("voix=non\nclavier=non\n# de l'école\n")
        << QByteArray("voix=non\n# de l'école\nclavier=oui\n");
    QTest::newRow("contraste beside the others")
        << QByteArray("contraste") << QByteArray("contraste=non\nclavier=oui\n")
        << QByteArray("clavier=oui\ncontraste=oui\n");
}

void TestSettings::savedForTheUser()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    write("user", before);
    // The school says "non" for the same key, so a true read back further down can come only from
    // the user's file.
    write("school1", key + "=non\n");
    // The text the teachers' window writes: the other lines kept, the switch set once.
    QCOMPARE(fmt::withSwitch(before, key, true), after);
    // Starting from no text gives the one line with its line end, and no blank line before it.
    QCOMPARE(fmt::withSwitch(QByteArray(), key, false), key + "=non\n");
    // Writes the new text over the old file, so that the next check goes through the real search
    // of the folders and not through the string just compared.
    write("user", fmt::withSwitch(before, key, true));
    QVERIFY(fmt::switchBySettings(key));
    // The school's file is the school's: never written.
    QCOMPARE(fmt::switchIn(m_root->filePath("school1/grandipeti/grandipeti.conf"), key),
             std::optional<bool>(false));
}

// "left" is what remains once the three switches have been taken out: the program's name, then the
// words that belong to none of them, in their first order.
void TestSettings::arguments_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<std::optional<bool>>("voice");
    QTest::addColumn<std::optional<bool>>("keyboard");
    QTest::addColumn<std::optional<bool>>("contrast");

    const std::optional<bool> unsaid;
    QTest::newRow("none") << QStringList{"grandipeti"} << QStringList{"grandipeti"} << unsaid
                          << unsaid << unsaid;
    QTest::newRow("--voix") << QStringList{"grandipeti", "--voix"} << QStringList{"grandipeti"}
                            << std::optional<bool>(true) << unsaid << unsaid;
    QTest::newRow("--sans-voix") << QStringList{"grandipeti", "--sans-voix"}
                                 << QStringList{"grandipeti"} << std::optional<bool>(false)
                                 << unsaid << unsaid;
    QTest::newRow("the last wins")
        << QStringList{"grandipeti", "--voix", "-x", "--sans-voix", "y"}
        << QStringList{"grandipeti", "-x", "y"} << std::optional<bool>(false) << unsaid << unsaid;
    // The whole word must match: "--voixx" begins with an option but isn't one, and stays for
    // whoever reads the arguments next.
    QTest::newRow("others kept") << QStringList{"grandipeti", "--voixx", "--help"}
                                 << QStringList{"grandipeti", "--voixx", "--help"} << unsaid
                                 << unsaid << unsaid;
    QTest::newRow("--clavier") << QStringList{"grandipeti", "--clavier"}
                               << QStringList{"grandipeti"} << unsaid << std::optional<bool>(true)
                               << unsaid;
    // Six words come in. The voice takes one and leaves five, the keyboard takes three and leaves
    // two, and its last word, "--sans-clavier", gives false.
    QTest::newRow("both switches, the last of each wins")
        << QStringList{"grandipeti", "--sans-clavier", "--voix",
                       "--clavier",  "--dossiers",     "--sans-clavier"}
        << QStringList{"grandipeti", "--dossiers"} << std::optional<bool>(true)
        << std::optional<bool>(false) << unsaid;
    QTest::newRow("near words kept")
        << QStringList{"grandipeti", "--clavier=oui", "--sans-clavier-x"}
        << QStringList{"grandipeti", "--clavier=oui", "--sans-clavier-x"} << unsaid << unsaid
        << unsaid;
    QTest::newRow("--contraste among the others")
        << QStringList{"grandipeti", "--sans-contraste", "--clavier", "--contraste", "--help"}
        << QStringList{"grandipeti", "--help"} << unsaid << std::optional<bool>(true)
        << std::optional<bool>(true);
    QTest::newRow("--sans-contraste")
        << QStringList{"grandipeti", "--sans-contraste"} << QStringList{"grandipeti"} << unsaid
        << unsaid << std::optional<bool>(false);
}

void TestSettings::arguments()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, left);
    QFETCH(std::optional<bool>, voice);
    QFETCH(std::optional<bool>, keyboard);
    QFETCH(std::optional<bool>, contrast);
    // Owns the characters that argv points into, so it is filled first and has to live as long as
    // argv is used.
    std::vector<QByteArray> bytes;
    for (const QString& arg : given)
        bytes.push_back(arg.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& arg : bytes)
        argv.push_back(arg.data());
    // As in main(), a null pointer follows the last argument and argc doesn't count it.
    argv.push_back(nullptr);
    int argc = int(given.size());
    // As the program takes them, one switch after the other.
    QCOMPARE(takeSwitchArguments(argc, argv.data(), kVoiceSwitch), voice);
    // Each call works on the shorter list left by the one before, since argc and the array are
    // both changed in place.
    QCOMPARE(takeSwitchArguments(argc, argv.data(), kKeyboardSwitch), keyboard);
    QCOMPARE(takeSwitchArguments(argc, argv.data(), kContrastSwitch), contrast);
    QStringList after;
    for (int i = 0; i < argc; ++i)
        after << QString::fromUtf8(argv[std::size_t(i)]);
    QCOMPARE(after, left);
    // The closing null has to move down with the arguments: when two words become one, argv[1]
    // must be null.
    QCOMPARE(argv[std::size_t(argc)], nullptr);
}

// Needs no display: the guiless main makes a QCoreApplication only.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
