// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG pictures, decoded with libjpeg itself.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

namespace tk {

// Decodes a JPEG picture. A null image when the bytes are no JPEG, are
// damaged, or are cut off: libjpeg fills a cut-off scan with grey and only
// warns, so a decode with any warning counts as damaged. With `atLeast`, the
// picture comes at the smallest of 1/8, 1/4, 1/2 of its size that is at
// least that large, or whole.
QImage decodeJpeg(const QByteArray& bytes, QSize atLeast = QSize());

// Decodes the part `part` of a JPEG picture drawn at `eighths` eighths of its
// size (1 to 16), `part` given in the pixels of the picture at that size:
// libjpeg-turbo decodes only the rows of the part and the columns around it,
// and goes through the others without drawing them. A null image as above,
// and when the part does not lie inside the picture.
QImage decodeJpegPart(const QByteArray& bytes, int eighths, const QRect& part);

} // namespace tk
