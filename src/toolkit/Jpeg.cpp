// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Jpeg.h"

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
bool decodeInto(const QByteArray& bytes, QSize atLeast, QImage* image)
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
    // Straight into the layout of the pictures Qt draws, with no pass to
    // convert them.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    cinfo.out_color_space = JCS_EXT_BGRX;
#else
    cinfo.out_color_space = JCS_EXT_XRGB;
#endif
    // libjpeg-turbo decodes at a half, a quarter or an eighth of the size in
    // much less work than the whole picture (its other eighths have no fast
    // path): the smallest of them that still gives the size asked.
    if (atLeast.isValid()) {
        cinfo.scale_denom = 8;
        for (const unsigned int eighths : {1U, 2U, 4U, 8U}) {
            cinfo.scale_num = eighths;
            jpeg_calc_output_dimensions(&cinfo);
            if (cinfo.output_width >= JDIMENSION(atLeast.width()) &&
                cinfo.output_height >= JDIMENSION(atLeast.height()))
                break;
        }
    }
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components == 4)
        *image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (image->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Row by row, into the picture's own rows.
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

QImage decodeJpeg(const QByteArray& bytes, QSize atLeast)
{
    if (bytes.isEmpty())
        return QImage();
    QImage image;
    if (!decodeInto(bytes, atLeast, &image))
        return QImage();
    return image;
}

} // namespace tk
