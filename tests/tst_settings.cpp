// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the voice speaks: the user's settings file over the school's,
// "--voix" and "--sans-voix" over both, off when nothing says.
#include "app/VoiceArguments.h"
#include "format/Settings.h"
#include "support/Bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root->filePath("user")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_root->filePath("school1") +
                                                     ":relative:" + m_root->filePath("school2")));
    }
    void cleanup() { m_root.reset(); }

    void voice_data();
    void voice();
    void savedForTheUser_data();
    void savedForTheUser();
    void arguments_data();
    void arguments();

private:
    void write(const QString& folder, const QByteArray& text)
    {
        if (text.isNull())
            return;
        testfiles::writeBytes(m_root->filePath(folder + "/grandipeti/grandipeti.conf"), text);
    }
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestSettings::voice_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("school1");
    QTest::addColumn<QByteArray>("school2");
    QTest::addColumn<std::optional<bool>>("fromCommandLine");
    QTest::addColumn<bool>("on");

    const QByteArray none;
    const std::optional<bool> unsaid;
    QTest::newRow("no file") << none << none << none << unsaid << false;
    QTest::newRow("school on") << none << none << QByteArray("voix=oui\n") << unsaid << true;
    QTest::newRow("first school over second")
        << none << QByteArray("voix=non\n") << QByteArray("voix=oui\n") << unsaid << false;
    QTest::newRow("user over school")
        << QByteArray("voix=non\n") << QByteArray("voix=oui\n") << none << unsaid << false;
    QTest::newRow("user on") << QByteArray("# réglages\n voix = oui \r\n") << none << none << unsaid
                             << true;
    QTest::newRow("user without the key: school")
        << QByteArray("autre=1\n") << QByteArray("voix=oui\n") << none << unsaid << true;
    QTest::newRow("commented out") << QByteArray("#voix=oui\n") << none << none << unsaid << false;
    QTest::newRow("odd value ignored")
        << QByteArray("voix=peut-être\n") << QByteArray("voix=oui\n") << none << unsaid << true;
    QTest::newRow("--voix over both") << QByteArray("voix=non\n") << QByteArray("voix=non\n")
                                      << none << std::optional<bool>(true) << true;
    QTest::newRow("--sans-voix over both") << QByteArray("voix=oui\n") << QByteArray("voix=oui\n")
                                           << none << std::optional<bool>(false) << false;
}

void TestSettings::voice()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, school1);
    QFETCH(QByteArray, school2);
    QFETCH(std::optional<bool>, fromCommandLine);
    QFETCH(bool, on);
    write("user", user);
    write("school1", school1);
    write("school2", school2);
    QCOMPARE(voiceWanted(fromCommandLine), on);
}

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
}

void TestSettings::savedForTheUser()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    write("user", before);
    write("school1", key + "=non\n");
    // The text the teachers' window writes: the other lines kept, the switch set once.
    QCOMPARE(fmt::withSwitch(before, key, true), after);
    QCOMPARE(fmt::withSwitch(QByteArray(), key, false), key + "=non\n");
    write("user", fmt::withSwitch(before, key, true));
    QVERIFY(fmt::switchBySettings(key));
    // The school's file is the school's: never written.
    QCOMPARE(fmt::switchIn(m_root->filePath("school1/grandipeti/grandipeti.conf"), key),
             std::optional<bool>(false));
}

void TestSettings::arguments_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<std::optional<bool>>("voice");

    QTest::newRow("none") << QStringList{"grandipeti"} << QStringList{"grandipeti"}
                          << std::optional<bool>();
    QTest::newRow("--voix") << QStringList{"grandipeti", "--voix"} << QStringList{"grandipeti"}
                            << std::optional<bool>(true);
    QTest::newRow("--sans-voix") << QStringList{"grandipeti", "--sans-voix"}
                                 << QStringList{"grandipeti"} << std::optional<bool>(false);
    QTest::newRow("the last wins")
        << QStringList{"grandipeti", "--voix", "-x", "--sans-voix", "y"}
        << QStringList{"grandipeti", "-x", "y"} << std::optional<bool>(false);
    QTest::newRow("others kept") << QStringList{"grandipeti", "--voixx", "--help"}
                                 << QStringList{"grandipeti", "--voixx", "--help"}
                                 << std::optional<bool>();
}

void TestSettings::arguments()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, left);
    QFETCH(std::optional<bool>, voice);
    std::vector<QByteArray> bytes;
    for (const QString& arg : given)
        bytes.push_back(arg.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& arg : bytes)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int argc = int(given.size());
    QCOMPARE(takeVoiceArguments(argc, argv.data()), voice);
    QStringList after;
    for (int i = 0; i < argc; ++i)
        after << QString::fromUtf8(argv[std::size_t(i)]);
    QCOMPARE(after, left);
    QCOMPARE(argv[std::size_t(argc)], nullptr);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
