// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap loading path of the mascot and exit pictures.
#include "Planted.h"
#include "toolkit/Error.h"
#include "toolkit/Image.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crashIfPlanted(data, size);
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const QImage image = tk::decodeBitmap(bytes);
        (void)image.size();
    } catch (const tk::Error&) {
    }
    return 0;
}
