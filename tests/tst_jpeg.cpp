// SPDX-License-Identifier: GPL-3.0-or-later
// The background picture's decoder: libjpeg, damaged input refused.
#include "frame/ExerciseFrame.h"
#include "toolkit/Jpeg.h"
#include "toolkit/StoredPictures.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>

#include <algorithm>

namespace {
// JPEG is lossy even for a plain colour, so decode() compares colours with a tolerance. Without a
// JPEG writer there would be no input to test, and the run stops.
QByteArray encoded(const QImage& image, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", quality))
        qFatal("no JPEG writer");
    return bytes;
}

QImage filled(QImage::Format format, QSize size, const QColor& colour)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// The same picture whose frame header claims another size.
QByteArray withClaimedSize(QByteArray bytes, int width, int height)
{
    // FF C0 marks a baseline frame header. After the marker come two bytes of length and one of
    // precision, which puts the height at 5 and the width at 7.
    const int sof = int(bytes.indexOf(QByteArrayLiteral("\xFF\xC0")));
    if (sof < 0)
        qFatal("no baseline frame header");
    // High byte first: 60000 is EA60 in hexadecimal, so EA goes before 60. The array was passed by
    // value, and the caller's picture stays as it was.
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}
} // namespace

class TestJpeg : public QObject {
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void partIsThePictureCut_data();
    void partIsThePictureCut();
    void backgroundIsDecodedOnceAndShared();
    void backgroundAroundTheLayoutsPicture();
    void pixmapTakesTheDecodedRows();
};

void TestJpeg::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("atLeast"); // invalid: the whole picture
    QTest::addColumn<QSize>("size");    // invalid: refused
    QTest::addColumn<QColor>("colour");

    const QColor orange(0xF0, 0x80, 0x20);
    // Neither 37 nor 23 is a multiple of 8, so the blocks at the right and bottom edges are only
    // partly used.
    const QByteArray colourPicture = encoded(filled(QImage::Format_RGB32, {37, 23}, orange));
    const QByteArray greyPicture =
        encoded(filled(QImage::Format_Grayscale8, {16, 16}, QColor(0x60, 0x60, 0x60)));
    const QByteArray big = encoded(filled(QImage::Format_RGB32, {160, 120}, orange));

    QTest::newRow("good, odd width") << colourPicture << QSize() << QSize(37, 23) << orange;
    QTest::newRow("grey picture") << greyPicture << QSize() << QSize(16, 16)
                                  << QColor(0x60, 0x60, 0x60);
    // The start of the picture could still be decoded from these bytes. The whole is refused all
    // the same, so no half-filled background can appear.
    QTest::newRow("cut off mid-scan")
        << big.left(big.size() * 2 / 3) << QSize() << QSize() << QColor();
    QTest::newRow("header only") << big.left(200) << QSize() << QSize() << QColor();
    QTest::newRow("garbage") << QByteArray(4000, '\x5A') << QSize() << QSize() << QColor();
    QTest::newRow("garbage after the start marker")
        << QByteArray("\xFF\xD8\xFF").append(QByteArray(500, '\x13')) << QSize() << QSize()
        << QColor();
    QTest::newRow("empty") << QByteArray() << QSize() << QSize() << QColor();
    // The compressed data is sound but covers 37 x 23, against a claim of 3600 million pixels.
    QTest::newRow("claims a huge size")
        << withClaimedSize(colourPicture, 60000, 60000) << QSize() << QSize() << QColor();
    // Decoded at the least of a half, a quarter or an eighth of the size
    // that is as large as asked, or whole.
    QTest::newRow("half asked") << big << QSize(80, 60) << QSize(80, 60) << orange;
    // Half would be 80 wide, one short of the 81 asked for, so the whole picture is decoded.
    QTest::newRow("a pixel over half asked") << big << QSize(81, 60) << QSize(160, 120) << orange;
    QTest::newRow("an eighth asked") << big << QSize(1, 1) << QSize(20, 15) << orange;
    // A quarter of 37 x 23 is 9.25 x 5.75; sizes are rounded up, which gives exactly the 10 x 6
    // asked for.
    QTest::newRow("a quarter asked, odd width")
        << colourPicture << QSize(10, 6) << QSize(10, 6) << orange;
    // A picture is never enlarged: asking for more than it has gives its own size.
    QTest::newRow("more than whole asked") << big << QSize(400, 300) << QSize(160, 120) << orange;
    QTest::newRow("cut off, half asked")
        << big.left(big.size() * 2 / 3) << QSize(80, 60) << QSize() << QColor();
}

void TestJpeg::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, atLeast);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);

    const QImage image = tk::decodeJpeg(bytes, atLeast);
    // A default QSize is invalid and stands for a refusal. The test ends there, as a null image
    // has no pixels to read.
    if (!size.isValid()) {
        QVERIFY(image.isNull());
        return;
    }
    QCOMPARE(image.size(), size);
    // The last pixel shows that decoding reached the final row and column, partly used blocks
    // included.
    for (QPoint at : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)}) {
        const QColor got = image.pixelColor(at);
        QVERIFY2(qAbs(got.red() - colour.red()) < 8 && qAbs(got.green() - colour.green()) < 8 &&
                     qAbs(got.blue() - colour.blue()) < 8,
                 qPrintable(got.name()));
    }
}

void TestJpeg::partIsThePictureCut_data()
{
    QTest::addColumn<int>("eighths");
    QTest::addColumn<QRect>("part"); // in the picture's pixels at that size
    QTest::addColumn<bool>("decoded");
    // Whole blocks and parts of blocks, at the sizes the windows are drawn at.
    QTest::newRow("whole, own size") << 8 << QRect(0, 0, 320, 152) << true;
    QTest::newRow("middle, own size") << 8 << QRect(80, 16, 160, 120) << true;
    QTest::newRow("middle off the blocks") << 8 << QRect(83, 21, 151, 97) << true;
    QTest::newRow("nine eighths") << 9 << QRect(45, 18, 180, 135) << true;
    QTest::newRow("seven eighths, to the right edge") << 7 << QRect(100, 3, 180, 120) << true;
    QTest::newRow("half") << 4 << QRect(20, 4, 100, 60) << true;
    QTest::newRow("twice") << 16 << QRect(170, 40, 300, 220) << true;
    QTest::newRow("past the right edge") << 8 << QRect(200, 0, 121, 152) << false;
    QTest::newRow("past the bottom") << 8 << QRect(0, 100, 320, 53) << false;
    QTest::newRow("empty") << 8 << QRect(10, 10, 0, 5) << false;
}

void TestJpeg::partIsThePictureCut()
{
    QFETCH(int, eighths);
    QFETCH(QRect, part);
    QFETCH(bool, decoded);
    // A picture with something in every block: colours that change across
    // and down.
    QImage source(320, 152, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    const QByteArray bytes = encoded(source);
    const QImage got = tk::decodeJpegPart(bytes, eighths, part);
    QCOMPARE(!got.isNull(), decoded);
    if (!decoded)
        return;
    QCOMPARE(got.size(), part.size());
    // The same pixels as the whole picture decoded at that size, cut.
    const QImage whole = tk::decodeJpegPart(
        bytes, eighths, QRect(0, 0, (320 * eighths + 7) / 8, (152 * eighths + 7) / 8));
    QVERIFY(!whole.isNull());
    const QImage cut = whole.copy(part);
    int worst = 0;
    for (int y = 0; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x) {
            const QRgb a = got.pixel(x, y);
            const QRgb b = cut.pixel(x, y);
            const int d = std::max(
                {qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
        }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
}

void TestJpeg::backgroundIsDecodedOnceAndShared()
{
    const QPixmap first = exerciseBackground();
    const QPixmap second = exerciseBackground();
    // Equal cache keys mean that both pixmaps refer to the same data; a second decoding would give
    // another key.
    QCOMPARE(first.cacheKey(), second.cacheKey());
    // The program carries its background, and it decodes whole.
    QCOMPARE(first.size(), QSize(800, 600));
}

void TestJpeg::backgroundAroundTheLayoutsPicture()
{
    // The layout's picture is the middle of the scene: the background with
    // the scene around it holds, in its middle, the very same picture.
    const QImage middle = tk::backgroundPicture().toImage();
    const QImage around = tk::backgroundPicture(QSize(48, 32)).toImage();
    QCOMPARE(around.size(), QSize(896, 664));
    int worst = 0;
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7) {
            const QRgb a = middle.pixel(x, y);
            const QRgb b = around.pixel(x + 48, y + 32);
            worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                              qAbs(qBlue(a) - qBlue(b))});
        }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    // No more than the scene holds.
    QCOMPARE(tk::backgroundPicture(QSize(1000, 1000)).size(), tk::kSceneRect.size());
}

void TestJpeg::pixmapTakesTheDecodedRows()
{
    // The background is decoded in the layout an opaque pixmap keeps: the
    // pixmap holds the decoder's own rows, with no converted copy made and
    // freed on the way (megabytes for the background).
    QImage decoded =
        tk::decodeJpeg(encoded(filled(QImage::Format_RGB32, {64, 48}, QColor(0x20, 0x90, 0xD0))));
    QVERIFY(!decoded.isNull());
    // The address is noted before the move hands the image over. It is only compared afterwards,
    // never read through.
    const uchar* rows = decoded.constBits();
    const QPixmap picture = QPixmap::fromImage(std::move(decoded));
    // toImage() must give back the very same rows, so a copy on the way in or out fails here even
    // if all the pixels match.
    QCOMPARE(picture.toImage().constBits(), rows);
    QCOMPARE(picture.toImage().pixelColor(63, 47).alpha(), 255);
}

// The tests need a QApplication, which this supplies, because QPixmap cannot be used without one.
QTEST_MAIN(TestJpeg)
#include "tst_jpeg.moc"
