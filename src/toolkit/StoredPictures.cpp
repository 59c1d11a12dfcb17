// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/StoredPictures.h"

#include <QFile>

namespace tk {

QIcon applicationIcon()
{
    static const QIcon icon(QStringLiteral(":/assets/grandipeti.ico"));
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
