// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Jpeg.h"

#include <QSysInfo>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace tk {

namespace {
// No picture of the program is anywhere near this: a header that claims more
// is damaged, and is refused before any pixel memory is taken.
constexpr JDIMENSION kMaxSide = 8192;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The default error_exit ends the process: jump back to the decode instead.
[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Messages are not printed; warnings are still counted in num_warnings.
void outputMessage(j_common_ptr) {}

// Only C objects live in this frame, so the jump back skips no destructor;
// the picture is written through a pointer to the caller's object.
bool decodeInto(const QByteArray& bytes, QImage* image)
{
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = errorExit;
    errors.pub.output_message = outputMessage;
    jpeg_create_decompress(&cinfo);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width > kMaxSide || cinfo.image_height > kMaxSide) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Straight into the layout an opaque pixmap keeps (0xffRRGGBB words), so
    // that the pixmap takes the decoded rows as they are. Decoded in another
    // layout, the background needed a converted copy: the 6 MB of the first
    // were freed at once, and from that free on the C library's allocator
    // served every block under that size from the heap and kept up to twice
    // it freed at the heap's top instead of handing it back.
    cinfo.out_color_space =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components == 4)
        *image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (image->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Row by row, each row of the picture in its own place.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image->scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    const bool clean = errors.pub.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    return clean;
}
} // namespace

QImage decodeJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QImage image;
    if (!decodeInto(bytes, &image))
        return QImage();
    return image;
}

} // namespace tk
