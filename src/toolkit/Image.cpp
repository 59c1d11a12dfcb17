// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Image.h"

#include "toolkit/DevicePixels.h"
#include "toolkit/Error.h"
#include "toolkit/FileAccess.h"
#include "toolkit/FocusMark.h"
#include "toolkit/StoredPictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace tk {

namespace {
const QString kInvalidBitmap = QStringLiteral("Image bitmap non valide");
// No picture of the program is anywhere near this: a header that claims
// more is damaged, and is refused before any pixel memory is taken.
constexpr int kMaxSide = 8192;
} // namespace

namespace {
quint32 little(const QByteArray& bytes, int at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Qt's reader fills the rows a cut-off file lacks with whatever it has; the
// pupil would see a broken picture. An uncompressed bitmap must hold every
// row its header announces.
bool holdsAllRows(QIODevice& device)
{
    const QByteArray head = device.peek(34);
    if (head.size() < 26)
        return false;
    const quint32 offset = little(head, 10, 4);
    const quint32 headerSize = little(head, 14, 4);
    qint64 width, height, bits, compression = 0;
    if (headerSize == 12) {
        width = little(head, 18, 2);
        height = little(head, 20, 2);
        bits = little(head, 24, 2);
    } else {
        if (head.size() < 34)
            return false;
        width = qint32(little(head, 18, 4));
        height = qint32(little(head, 22, 4));
        bits = little(head, 28, 2);
        compression = little(head, 30, 4);
    }
    if (compression != 0 && compression != 3)
        return true; // run-length rows: the reader checks them as it goes
    if (width <= 0 || height == 0 || bits == 0)
        return false;
    // A header past these bounds is damaged (and its product could overflow).
    if (width > kMaxSide || height > kMaxSide || height < -kMaxSide || bits > 32)
        return false;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return device.size() >= qint64(offset) + rowBytes * std::abs(height);
}
} // namespace

QImage decodeBitmap(QIODevice& device)
{
    if (device.peek(2) != QByteArrayLiteral("BM"))
        throw Error(kInvalidBitmap);
    if (!holdsAllRows(device))
        throw Error(kInvalidBitmap);
    QImageReader reader(&device, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        throw Error(kInvalidBitmap);
    QImage image = reader.read();
    if (image.isNull())
        throw Error(kInvalidBitmap);
    return image;
}

QImage decodeBitmap(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeBitmap(buffer);
}

QImage readBitmapFile(const QString& fileName, const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path.isEmpty() ? fileName : path, false))
        throw cannotOpen(fileName);
    // The reader takes only the bytes the header says the bitmap needs.
    return decodeBitmap(file);
}

QImage readLargerPicture(const QString& path, const QSize& bitmapSize)
{
    QFile file;
    if (path.isEmpty() || !openRegularFile(file, path, false))
        return QImage();
    // Anything but a PNG is passed over before its decoder sees it.
    if (file.peek(8) != QByteArrayLiteral("\x89PNG\r\n\x1a\n"))
        return QImage();
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    // The size is read from the header, before any pixel memory is taken.
    if (reader.size() != bitmapSize * 2)
        return QImage();
    QImage picture = reader.read();
    if (picture.size() != bitmapSize * 2)
        return QImage();
    return picture;
}

QImage scaledKeepingEdges(const QImage& picture, const QSize& deviceSize)
{
    if (picture.isNull() || deviceSize.isEmpty() || picture.size() == deviceSize)
        return picture;
    const int whole = std::max(
        1, std::min(deviceSize.width() / picture.width(), deviceSize.height() / picture.height()));
    QImage drawn = whole > 1 ? picture.scaled(picture.size() * whole, Qt::IgnoreAspectRatio,
                                              Qt::FastTransformation)
                             : picture;
    if (drawn.size() != deviceSize)
        drawn = drawn.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return drawn;
}

QPixmap storedPicture(const QString& resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

namespace {
QColor meanColour(const QPixmap& strip)
{
    return strip.toImage()
        .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .pixelColor(0, 0);
}

// The mean colours of a picture's top and bottom rows, worked out once per
// picture rather than at every paint of the margins.
struct OuterRowColours {
    qint64 picture = 0;
    QColor top;
    QColor bottom;
};

const OuterRowColours& outerRowColoursOf(const QPixmap& picture)
{
    static OuterRowColours known;
    if (known.picture != picture.cacheKey()) {
        known.picture = picture.cacheKey();
        known.top = meanColour(picture.copy(0, 0, picture.width(), 1));
        known.bottom = meanColour(picture.copy(0, picture.height() - 1, picture.width(), 1));
    }
    return known;
}
} // namespace

void paintContinued(QPainter& painter, const QRect& area, const QPixmap& picture, const QPoint& at)
{
    const QSize size = picture.deviceIndependentSize().toSize();
    if (size.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Three bands across (left margin, the picture, right margin) by three
    // down. Beside the picture its outer columns are drawn out; above and
    // below it, the mean colour of its outer rows (a drawn-out row would
    // streak whatever touches the edge).
    const int xs[4] = {area.left(), at.x(), at.x() + size.width(), area.right() + 1};
    const int ys[4] = {area.top(), at.y(), at.y() + size.height(), area.bottom() + 1};
    const qreal w = picture.width();
    const qreal h = picture.height();
    const qreal sourceXs[3][2] = {{0, 1}, {0, w}, {w - 1, 1}};
    const OuterRowColours& outer = outerRowColoursOf(picture);
    const QColor rowColours[2] = {outer.top, outer.bottom};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const QRect target(QPoint(xs[column], ys[row]),
                               QPoint(xs[column + 1] - 1, ys[row + 1] - 1));
            if (target.isEmpty())
                continue;
            if (row != 1)
                painter.fillRect(target, rowColours[row / 2]);
            else if (column == 1)
                // At its own size, which may lie between two layout pixels:
                // drawn into a rectangle of whole ones it would be redrawn.
                painter.drawPixmap(QPointF(at), picture);
            else
                painter.drawPixmap(target, picture,
                                   QRectF(sourceXs[column][0], 0, sourceXs[column][1], h));
        }
    painter.restore();
}

Image::Image(QWidget* parent, const QString& name) : ClickArea(parent, false)
{
    setObjectName(name);
    setMouseTracking(true);
}

void Image::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    m_source.clear();
    update();
}

void Image::loadFromFile(const QString& fileName, const QString& path, const QString& largerPath)
{
    const QImage image = readBitmapFile(fileName, path);
    const qreal ratio = storedPictureRatio();
    QImage larger = ratio > 1 ? readLargerPicture(largerPath, image.size()) : QImage();
    if (!larger.isNull()) {
        larger.setDevicePixelRatio(ratio);
        m_picture = QPixmap::fromImage(std::move(larger));
    } else {
        m_picture = QPixmap::fromImage(image);
    }
    m_source = fileName;
    update();
}

void Image::setCentred(bool centred)
{
    m_centred = centred;
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_picture.isNull() && !m_source.isEmpty()) {
        // A picture from a file, drawn out keeping its edges to the device
        // pixels its place covers, and copied there as it is.
        const QRect place(pictureOrigin(), m_picture.deviceIndependentSize().toSize());
        const QRect device = devicePixelsOf(p, place);
        if (m_drawnFrom != m_picture.cacheKey() || m_drawn.size() != device.size()) {
            m_drawn = scaledKeepingEdges(m_picture.toImage(), device.size());
            m_drawnFrom = m_picture.cacheKey();
        }
        p.drawImage(p.deviceTransform().inverted().mapRect(QRectF(device)), m_drawn);
    } else if (!m_picture.isNull()) {
        // A picture drawn at more or fewer device pixels than it has (a
        // zoomed window, a stored picture at twice the size) is smoothed,
        // not blocky.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(pictureOrigin(), m_picture);
    }
    paintFocusMark(p, this);
}

QPoint Image::pictureOrigin() const
{
    if (!m_centred)
        return QPoint(0, 0);
    const QSize size = m_picture.deviceIndependentSize().toSize();
    return QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
}

} // namespace tk
