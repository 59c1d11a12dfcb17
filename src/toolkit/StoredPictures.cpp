// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/StoredPictures.h"

#include <QFile>

namespace tk {

QIcon applicationIcon()
{
    // PNGs, which Qt reads without loading an image plugin (the stored ICO
    // would need one); the 32-pixel one holds the ICO's own pixels.
    static const QIcon icon = [] {
        QIcon set;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            set.addPixmap(QPixmap(QStringLiteral(":/assets/icon-%1.png").arg(size)));
        return set;
    }();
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
