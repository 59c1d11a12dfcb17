// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG pictures, decoded with libjpeg itself.
#pragma once

#include <QByteArray>
#include <QImage>

namespace tk {

// Decodes a JPEG picture. A null image when the bytes are no JPEG, are
// damaged, or are cut off: libjpeg fills a cut-off scan with grey and only
// warns, so a decode with any warning counts as damaged.
QImage decodeJpeg(const QByteArray& bytes);

} // namespace tk
