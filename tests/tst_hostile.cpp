// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile files beside the program: each gives its error box (or the silence
// the program keeps for it), and the program goes on.
#include "letters/Pegra.h"
#include "menu/Grapi.h"
#include "support/HostileFiles.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

using namespace testing;

namespace {
// A 40 by 30 picture, all blue, encoded in memory as the sound material that plantHostile gets for
// the picture rows. The mended file is green, so the last pixel check in pictures() can't pass on
// what is left of this one.
QByteArray validBitmap()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}
} // namespace

// Each _data slot makes one row per hostile kind, with the error texts expected for it. The test
// plants the file before it shows the window that reads it, takes the step that needs the file,
// and compares the errors gathered so far.
class TestHostile : public FixtureSuite {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void wordList_data();
    void wordList();
    void sentenceFile_data();
    void sentenceFile();
    void sentenceLengthsAboveTheField();
};

void TestHostile::pictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("errors");
    for (const char* file : {"Mon.bmp", "Grandinon.bmp"}) {
        const QString name = QString::fromLatin1(file);
        // The same kinds come back for both files, so the row name joins file and kind to stay
        // unique.
        for (const HostileKind& kind : hostileKinds(QStringLiteral("pictures"), name))
            QTest::addRow("%s %s", file, qPrintable(kind.kind)) << name << kind.kind << kind.says;
    }
}

void TestHostile::pictures()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QStringList, errors);
    // Clears the path first, so that what lies there afterwards is plantHostile's doing alone.
    QFile::remove(m_fixture->filePath(file));
    plantHostile(m_fixture->filePath(file), kind, validBitmap());

    showAndActivate(Grandipeti);
    // Mon.bmp is needed when Form1 opens, Grandinon.bmp only when the pointer comes over Image1,
    // so each file has its own step.
    if (file == QLatin1String("Mon.bmp")) {
        showAndActivate(Form1);
    } else {
        hover(Grandipeti->Image1);
    }
    QCOMPARE(m_fixture->takeErrors(), errors);

    // The program goes on: with the file mended the same step succeeds.
    QFile::remove(m_fixture->filePath(file));
    // QFile::remove doesn't delete a directory, and one left at this path would keep the good
    // picture from being written. Where nothing is left, this does no harm.
    QDir(m_fixture->filePath(file)).removeRecursively();
    m_fixture->writeBitmap(file, Qt::green);
    tk::Image* image = file == QLatin1String("Mon.bmp") ? Form1->Image2 : Grandipeti->Image1;
    if (file == QLatin1String("Mon.bmp")) {
        // Form1 is still open from the first attempt: it is closed so that showing it goes through
        // its opening again.
        Form1->close();
        showAndActivate(Grandipeti);
        showAndActivate(Form1);
    } else {
        hover(image, QPoint(2, 2));
    }
    QCOMPARE(m_fixture->takeErrors(), QStringList());
    QCOMPARE(image->source(), file);
    QCOMPARE(QColor(image->picture().toImage().pixel(0, 0)), QColor(Qt::green));
}

void TestHostile::wordList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("errors");
    for (const HostileKind& kind :
         hostileKinds(QStringLiteral("word list"), QStringLiteral("Mot.txt")))
        QTest::newRow(qPrintable(kind.kind)) << kind.kind << kind.says;
}

void TestHostile::wordList()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, errors);
    plantHostile(m_fixture->filePath(QStringLiteral("Mot.txt")), kind);
    showAndActivate(Grandipeti);
    showAndActivate(Form111);
    // The same errors are expected after both clicks, so a failed read is told each time and not
    // just once. The window stays open for the good list below.
    for (int n : {0, 150}) {
        m_fixture->forceDraws({n});
        click(Form111->Button2);
        QCOMPARE(m_fixture->takeErrors(), errors);
        QVERIFY(Form111->Memo1->text().size() <= 6);
    }
    // A good list afterwards is read as ever.
    QFile::remove(m_fixture->filePath(QStringLiteral("Mot.txt")));
    QDir(m_fixture->filePath(QStringLiteral("Mot.txt"))).removeRecursively();
    m_fixture->writeFile(QStringLiteral("Mot.txt"), "chat\r\n");
    m_fixture->forceDraws({0});
    click(Form111->Button2);
    QCOMPARE(m_fixture->takeErrors(), QStringList());
    // Draw 0 takes the only word, and its line ending must not reach the box: four characters, not
    // six.
    QCOMPARE(Form111->Memo1->text(), QStringLiteral("chat"));
}

void TestHostile::sentenceFile_data()
{
    QTest::addColumn<QString>("kind");
    // The file can raise errors at two moments, when the window opens and when Button2 asks for a
    // sentence, so each has its own list.
    QTest::addColumn<QStringList>("atOpening");
    QTest::addColumn<QStringList>("atNewSentence");
    // A missing file is passed over in silence when the exercise opens; 200 MiB
    // of records give the table its 100, and the rest is ignored.
    const QString name = QStringLiteral("adresse.adr");
    for (const HostileKind& kind : hostileKinds(QStringLiteral("sentence file"), name))
        QTest::newRow(qPrintable(kind.kind)) << kind.kind << kind.saysAtOpening << kind.says;
}

void TestHostile::sentenceFile()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, atOpening);
    QFETCH(QStringList, atNewSentence);
    plantHostile(m_fixture->filePath(QStringLiteral("adresse.adr")), kind);
    showAndActivate(Grandipeti);
    showAndActivate(Form1111);
    // Taken before the click, so that errors of the opening aren't counted with those of the new
    // sentence.
    QCOMPARE(m_fixture->takeErrors(), atOpening);
    m_fixture->forceDraws({5});
    click(Form1111->Button2);
    QCOMPARE(m_fixture->takeErrors(), atNewSentence);
    QVERIFY(Form1111->Memo1->text().size() <= 40);
}

void TestHostile::sentenceLengthsAboveTheField()
{
    // Every length byte from 41 to 255, in both fields: the texts are cut to
    // their own 40 bytes and never take the next field's bytes.
    plantHostile(m_fixture->filePath(QStringLiteral("adresse.adr")),
                 QStringLiteral("lengths above the field"));
    showAndActivate(Grandipeti);
    showAndActivate(Form1111);
    QCOMPARE(m_fixture->takeErrors(), QStringList());
    // A length byte of 41 taken at its word would give 41 characters and fail here.
    QCOMPARE(Form1111->Memo1->text(), QString(40, QLatin1Char('a')));
    QCOMPARE(Form1111->Memo3->text(), QString(40, QLatin1Char('B')));
    // The opening showed a sentence without a click; this draw checks the same cut by way of
    // Button2.
    m_fixture->forceDraws({39});
    click(Form1111->Button2);
    QCOMPARE(Form1111->Memo1->text(), QString(40, QLatin1Char('a')));
    QCOMPARE(Form1111->Memo3->text(), QString(40, QLatin1Char('B')));
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
