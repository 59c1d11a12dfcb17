// Hostile files beside the program: each gives its error box (or the silence
// the program keeps for it), and the program goes on.
#include "letters/Pegra.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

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
        auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s %s", file, what); };
        row("directory") << name << "directory" << QByteArray() << cannot;
        row("dangling link") << name << "dangling link" << QByteArray() << cannot;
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
    if (file == QLatin1String("Mon.bmp")) {
        Form1->close();
        showAndActivate(Grandipeti);
        showAndActivate(Form1);
    } else {
        hover(child(Grandipeti, "Image1"), QPoint(2, 2));
    }
    QCOMPARE(m_fixture->takeErrors(), QStringList());
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
