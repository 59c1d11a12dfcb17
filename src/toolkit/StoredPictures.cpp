// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/StoredPictures.h"

#include <QFile>

namespace tk {

namespace {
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

QPixmap mascotPicture()
{
    return QPixmap(QStringLiteral(":/assets/mascot.bmp"));
}

QPixmap exitPicture()
{
    return QPixmap(QStringLiteral(":/assets/exit.bmp"));
}

QByteArray backgroundJpeg()
{
    QFile file(QStringLiteral(":/assets/background.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tk
