// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/StoredPictures.h"

#include "toolkit/Jpeg.h"

#include <QFile>
#include <QGuiApplication>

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
    QPixmap picture(resourceAtRatio(name, suffix, ratio));
    if (picture.isNull() && ratio > 1)
        return QPixmap(resourceAtRatio(name, suffix, 1));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// PNGs, which Qt reads without loading an image plugin (the stored ICO would
// need one); the 32-pixel one holds the ICO's own pixels.
QIcon iconOfSizes(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(QPixmap(QStringLiteral(":/assets/icon-%1.png").arg(size)));
    return icon;
}
} // namespace

qreal storedPictureRatio()
{
    return qGuiApp && qGuiApp->devicePixelRatio() > 1 ? 2 : 1;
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

QPixmap backgroundPicture()
{
    const qreal ratio = storedPictureRatio();
    for (const qreal r : {ratio, qreal(1)}) {
        QFile file(r > 1 ? QStringLiteral(":/assets/background@2x.jpg")
                         : QStringLiteral(":/assets/background.jpg"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QPixmap picture = QPixmap::fromImage(decodeJpeg(file.readAll()));
        if (picture.isNull())
            continue;
        picture.setDevicePixelRatio(r);
        return picture;
    }
    return QPixmap();
}

} // namespace tk
