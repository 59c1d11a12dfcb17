// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG pictures, decoded with libjpeg itself.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tk {

// Decodes a JPEG picture. A null image when the bytes are no JPEG, are
// damaged, or are cut off: libjpeg fills a cut-off scan with grey and only
// warns, so a decode with any warning counts as damaged. With `atLeast`, the
// picture comes at the smallest of 1/8, 1/4, 1/2 of its size that is at
// least that large, or whole.
QImage decodeJpeg(const QByteArray& bytes, QSize atLeast = QSize());

} // namespace tk
