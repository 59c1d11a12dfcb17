// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/StoredPictures.h"

#include "toolkit/Image.h"
#include "toolkit/Jpeg.h"
#include "toolkit/Zoom.h"

#include <QFile>
#include <QGuiApplication>
#include <QtMath>

#include <algorithm>

namespace tk {

namespace {
// The resource of the picture at the ratio taken: "name@2x.png" for
// ":/assets/name.ext" where the larger one serves.
QString resourceAtRatio(const QString& name, const QString& suffix, qreal ratio)
{
    const QString base = QStringLiteral(":/assets/") + name;
    return ratio > 1 ? base + QStringLiteral("@2x.png") : base + suffix;
}

QPixmap stored(const QString& name, const QString& suffix)
{
    const qreal ratio = storedPictureRatio();
    QPixmap picture = storedPicture(resourceAtRatio(name, suffix, ratio));
    if (picture.isNull() && ratio > 1)
        return storedPicture(resourceAtRatio(name, suffix, 1));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// PNGs, which Qt reads with a decoder of its own (the stored ICO would need
// a plugin); the 32-pixel one holds the ICO's own pixels.
QIcon iconOfSizes(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(storedPicture(QStringLiteral(":/assets/icon-%1.png").arg(size)));
    return icon;
}
} // namespace

qreal storedPictureRatio()
{
    // Up to a quarter larger than the layout, a picture of the layout's size
    // drawn out looks as good as the larger one drawn in, and is a quarter of
    // the work to decode.
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.25 ? 2 : 1;
}

QIcon applicationIcon()
{
    static const QIcon icon = iconOfSizes({16, 24, 32, 48, 64, 128, 256});
    return icon;
}

QIcon applicationIconSmall()
{
    static const QIcon icon = iconOfSizes({16, 24, 32, 48});
    return icon;
}

QPixmap starPicture()
{
    // The program's icon itself, its 64-pixel drawing where the larger
    // pictures serve.
    return applicationIcon().pixmap(QSize(32, 32), storedPictureRatio());
}

QPixmap mascotPicture()
{
    return stored(QStringLiteral("mascot"), QStringLiteral(".bmp"));
}

QPixmap exitPicture()
{
    return stored(QStringLiteral("exit"), QStringLiteral(".bmp"));
}

QPixmap backgroundPicture(QSize around)
{
    // Only the part a window shows is decoded, at the device pixels the
    // window draws it at, so that every paint copies it as it is. Up to a
    // quarter larger than the layout, from the stored picture at the
    // layout's size, at the eighths of it that give those pixels (libjpeg's
    // scaled decoding of a picture this size costs less than drawing it out
    // afterwards); beyond, from the one at twice the layout's size, at the
    // least of a half, a quarter or an eighth of it, or whole, that is at
    // least as large, drawn in to the device pixels: libjpeg-turbo's other
    // eighths have no fast path, and at these sizes cost more than drawing
    // in.
    around = around.boundedTo(QSize(-kSceneRect.left(), -kSceneRect.top())).expandedTo(QSize());
    const QRect part =
        QRect(QPoint(), kLayoutSize)
            .adjusted(-around.width(), -around.height(), around.width(), around.height());
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    const QSize device(qCeil(part.width() * ratio), qCeil(part.height() * ratio));
    for (const bool larger : {storedPictureRatio() > 1, false}) {
        QFile file(larger ? QStringLiteral(":/assets/background@2x.jpg")
                          : QStringLiteral(":/assets/background.jpg"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const int stored = larger ? 2 : 1;
        const int needed = std::clamp(qCeil(ratio / stored * 8 - 1e-9), 1, 16);
        int eighths = needed;
        if (larger) {
            eighths = 8;
            for (const int fast : {4, 2, 1})
                if (fast >= needed)
                    eighths = fast;
        }
        const qreal scale = stored * eighths / 8.0;
        const QPointF from = QPointF(part.topLeft() - kSceneRect.topLeft()) * scale;
        const QRect scaled(qFloor(from.x()), qFloor(from.y()), qCeil(part.width() * scale),
                           qCeil(part.height() * scale));
        QImage picture = decodeJpegPart(file.readAll(), eighths, scaled);
        if (picture.isNull())
            continue;
        if (picture.size() != device)
            picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        return QPixmap::fromImage(std::move(picture));
    }
    return QPixmap();
}

} // namespace tk
