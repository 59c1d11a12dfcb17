// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-ins for the faces the windows name, on a machine of our own
// making: fontconfig sees only Liberation and DejaVu, and the Liberation
// Serif files under the family name "Times New Roman", as on a machine that
// has the original face.
#include "support/Bytes.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tk::installFontSubstitutes(); }
    void faceOrStandIn_data();
    void faceOrStandIn();
};

void TestFonts::faceOrStandIn_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("shown");
    // Installed here: the original face is kept, not its stand-in.
    QTest::newRow("present") << tk::face::times << "Times New Roman";
    // Missing: the first stand-in.
    QTest::newRow("missing") << tk::face::sans << "Liberation Sans";
    // Missing with its first stand-in (no Comic Neue here): the second.
    QTest::newRow("first stand-in missing") << tk::face::comic << "Liberation Sans";
}

void TestFonts::faceOrStandIn()
{
    QFETCH(QString, face);
    QFETCH(QString, shown);
    QCOMPARE(QFontInfo(QFont(face, 20)).family(), shown);
}

// Where Debian puts the Liberation faces: the folder is named after their
// second version on Debian 12, where the first version still has the plain
// name.
QString liberationFolder()
{
    for (const char* folder :
         {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"}) {
        const QString path = QString::fromLatin1(folder);
        if (QFile::exists(path + QStringLiteral("/LiberationSerif-Regular.ttf")))
            return path;
    }
    return QString();
}

int main(int argc, char** argv)
{
    // Before anything reads fontconfig: its configuration for this suite.
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
    testfiles::writeBytes(conf, QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>%2</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>%1</cachedir>
  <match target="scan">
    <test name="family"><string>Liberation Serif</string></test>
    <edit name="family" mode="assign" binding="same"><string>Times New Roman</string></edit>
  </match>
</fontconfig>
)")
                                    .arg(dir.filePath(QStringLiteral("cache")), liberationFolder())
                                    .toUtf8());
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf));
    QApplication application(argc, argv);
    TestFonts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fonts.moc"
