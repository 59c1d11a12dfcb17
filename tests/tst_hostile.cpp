// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile files beside the program: each gives its error box (or the silence
// the program keeps for it), and the program goes on.
#include "letters/Pegra.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

#include <sys/stat.h>

using namespace testing;

namespace {
const QString kCannotOpen = QStringLiteral("Impossible d'ouvrir le fichier %1");
const QString kInvalidBitmap = QStringLiteral("Image bitmap non valide");

// Puts a hostile file of the given kind in place of name.
void plant(ScreenSetFixture& fixture, const QString& name, const QString& kind)
{
    const QString path = fixture.filePath(name);
    if (kind == QLatin1String("directory")) {
        QDir().mkpath(path);
    } else if (kind == QLatin1String("dangling link")) {
        QFile::link(fixture.filePath(QStringLiteral("nowhere")), path);
    } else if (kind == QLatin1String("fifo")) {
        // Nobody ever writes to it: reading it would wait for ever.
        if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
            qFatal("cannot make the FIFO %s", qPrintable(path));
    } else if (kind == QLatin1String("device")) {
        // Endless zeros: no line break, no end.
        QFile::link(QStringLiteral("/dev/zero"), path);
    } else if (kind == QLatin1String("empty")) {
        fixture.writeFile(name, QByteArray());
    } else if (kind == QLatin1String("noise")) {
        QByteArray noise;
        for (int i = 0; i < 4096; ++i)
            noise.append(char((i * 7919 + 13) % 256));
        noise[100] = '\0';
        fixture.writeFile(name, noise);
    } else if (kind == QLatin1String("one huge line")) {
        // 200 MiB without a line break, made sparse so that it costs no disk.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(200) << 20))
            qFatal("cannot make %s", qPrintable(path));
    } else {
        qFatal("unknown kind %s", qPrintable(kind));
    }
}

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

class TestHostile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<ScreenSetFixture>();
        m_fixture->writeAllPictures();
    }
    void cleanup() { m_fixture.reset(); }

    void pictures_data();
    void pictures();
    void wordList_data();
    void wordList();
    void sentenceFile_data();
    void sentenceFile();
    void sentenceLengthsAboveTheField();

private:
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

void TestHostile::pictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray good = validBitmap();
    QByteArray huge = good;
    const qint32 side = 100000;
    memcpy(huge.data() + 18, &side, 4);
    memcpy(huge.data() + 22, &side, 4);
    QByteArray wrongSignature = good;
    wrongSignature[0] = 'M';
    wrongSignature[1] = 'Z';

    for (const char* file : {"Mon.bmp", "Grandinon.bmp"}) {
        const QString name = QString::fromLatin1(file);
        const QString cannot = kCannotOpen.arg(name);
        auto row = [&](const char* what) -> QTestData& {
            return QTest::addRow("%s %s", file, what);
        };
        row("directory") << name << "directory" << QByteArray() << cannot;
        row("dangling link") << name << "dangling link" << QByteArray() << cannot;
        row("fifo") << name << "fifo" << QByteArray() << cannot;
        row("device") << name << "device" << QByteArray() << cannot;
        row("empty") << name << "empty" << QByteArray() << kInvalidBitmap;
        row("noise") << name << "noise" << QByteArray() << kInvalidBitmap;
        row("one huge line") << name << "one huge line" << QByteArray() << kInvalidBitmap;
        row("truncated") << name << "" << good.left(good.size() / 2) << kInvalidBitmap;
        row("header only") << name << "" << good.left(40) << kInvalidBitmap;
        row("wrong signature") << name << "" << wrongSignature << kInvalidBitmap;
        row("100000 x 100000") << name << "" << huge << kInvalidBitmap;
    }
}

void TestHostile::pictures()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFile::remove(m_fixture->filePath(file));
    if (kind.isEmpty())
        m_fixture->writeFile(file, bytes);
    else
        plant(*m_fixture, file, kind);

    showAndActivate(Grandipeti);
    if (file == QLatin1String("Mon.bmp")) {
        showAndActivate(Form1);
    } else {
        hover(child(Grandipeti, "Image1"));
    }
    QCOMPARE(m_fixture->takeErrors(), QStringList{message});

    // The program goes on: with the file mended the same step succeeds.
    QFile::remove(m_fixture->filePath(file));
    QDir(m_fixture->filePath(file)).removeRecursively();
    m_fixture->writeBitmap(file, Qt::green);
    tk::Image* image = file == QLatin1String("Mon.bmp") ? child<tk::Image>(Form1, "Image2")
                                                        : child<tk::Image>(Grandipeti, "Image1");
    if (file == QLatin1String("Mon.bmp")) {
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
    const QStringList cannot{kCannotOpen.arg(QStringLiteral("Mot.txt"))};
    QTest::newRow("directory") << "directory" << cannot;
    QTest::newRow("dangling link") << "dangling link" << cannot;
    QTest::newRow("fifo") << "fifo" << cannot;
    QTest::newRow("device") << "device" << cannot;
    QTest::newRow("empty") << "empty" << QStringList();
    QTest::newRow("noise") << "noise" << QStringList();
    QTest::newRow("one huge line") << "one huge line" << QStringList();
}

void TestHostile::wordList()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, errors);
    plant(*m_fixture, QStringLiteral("Mot.txt"), kind);
    showAndActivate(Grandipeti);
    showAndActivate(Form111);
    for (int n : {0, 150}) {
        m_fixture->forceDraws({n});
        click(child(Form111, "Button2"));
        QCOMPARE(m_fixture->takeErrors(), errors);
        QVERIFY(child<tk::Memo>(Form111, "Memo1")->text().size() <= 6);
    }
    // A good list afterwards is read as ever.
    QFile::remove(m_fixture->filePath(QStringLiteral("Mot.txt")));
    QDir(m_fixture->filePath(QStringLiteral("Mot.txt"))).removeRecursively();
    m_fixture->writeFile(QStringLiteral("Mot.txt"), "chat\r\n");
    m_fixture->forceDraws({0});
    click(child(Form111, "Button2"));
    QCOMPARE(m_fixture->takeErrors(), QStringList());
    QCOMPARE(child<tk::Memo>(Form111, "Memo1")->text(), QStringLiteral("chat"));
}

void TestHostile::sentenceFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("atOpening");
    QTest::addColumn<QStringList>("atNewSentence");
    const QStringList pastEnd{QStringLiteral("Lecture au-delà de la fin de fichier")};
    const QStringList io103{QStringLiteral("Erreur E/S 103")};
    // A missing file is passed over in silence when the exercise opens.
    QTest::newRow("directory") << "directory" << QStringList() << io103;
    QTest::newRow("dangling link") << "dangling link" << QStringList() << io103;
    QTest::newRow("fifo") << "fifo" << QStringList() << io103;
    QTest::newRow("device") << "device" << QStringList() << io103;
    QTest::newRow("empty") << "empty" << pastEnd << QStringList();
    QTest::newRow("noise") << "noise" << pastEnd << QStringList();
    // 200 MiB of records: the table takes its 100 and the rest is ignored.
    QTest::newRow("one huge line") << "one huge line" << QStringList() << QStringList();
}

void TestHostile::sentenceFile()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, atOpening);
    QFETCH(QStringList, atNewSentence);
    plant(*m_fixture, QStringLiteral("adresse.adr"), kind);
    showAndActivate(Grandipeti);
    showAndActivate(Form1111);
    QCOMPARE(m_fixture->takeErrors(), atOpening);
    m_fixture->forceDraws({5});
    click(child(Form1111, "Button2"));
    QCOMPARE(m_fixture->takeErrors(), atNewSentence);
    QVERIFY(child<tk::Memo>(Form1111, "Memo1")->text().size() <= 40);
}

void TestHostile::sentenceLengthsAboveTheField()
{
    // Every length byte from 41 to 255, in both fields: the texts are cut to
    // their own 40 bytes and never take the next field's bytes.
    QByteArray file;
    for (int length = 41; length <= 255 && file.size() < 100 * 82; ++length) {
        file.append(char(length));
        file.append(QByteArray(40, 'a'));
        file.append(char(255 - length + 41));
        file.append(QByteArray(40, 'B'));
    }
    m_fixture->writeFile(QStringLiteral("adresse.adr"), file);
    showAndActivate(Grandipeti);
    showAndActivate(Form1111);
    QCOMPARE(m_fixture->takeErrors(), QStringList());
    QCOMPARE(child<tk::Memo>(Form1111, "Memo1")->text(), QString(40, QLatin1Char('a')));
    QCOMPARE(child<tk::Memo>(Form1111, "Memo3")->text(), QString(40, QLatin1Char('B')));
    m_fixture->forceDraws({39});
    click(child(Form1111, "Button2"));
    QCOMPARE(child<tk::Memo>(Form1111, "Memo1")->text(), QString(40, QLatin1Char('a')));
    QCOMPARE(child<tk::Memo>(Form1111, "Memo3")->text(), QString(40, QLatin1Char('B')));
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
