// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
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

// What to decode: the whole picture at the least of a half, a quarter or an
// eighth of its size that is at least `atLeast`; or `part` of it at
// `eighths` eighths of its size.
struct Wanted {
    QSize atLeast;
    int eighths = 0;
    QRect part;
};

// Only C objects live in this frame, so the jump back skips no destructor;
// the picture is written through a pointer to the caller's object, the
// columns cut away from a part through the caller's row.
bool decodeInto(const QByteArray& bytes, const Wanted& wanted, QImage* image, QByteArray* row)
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
    const QSize& atLeast = wanted.atLeast;
    if (atLeast.isValid()) {
        cinfo.scale_denom = 8;
        for (const unsigned int eighths : {1U, 2U, 4U, 8U}) {
            cinfo.scale_num = eighths;
            jpeg_calc_output_dimensions(&cinfo);
            if (cinfo.output_width >= JDIMENSION(atLeast.width()) &&
                cinfo.output_height >= JDIMENSION(atLeast.height()))
                break;
        }
    } else if (wanted.eighths > 0) {
        cinfo.scale_num = unsigned(wanted.eighths);
        cinfo.scale_denom = 8;
    }
    jpeg_start_decompress(&cinfo);
    const QRect whole(0, 0, int(cinfo.output_width), int(cinfo.output_height));
    const QRect part = wanted.eighths > 0 ? wanted.part : whole;
    if (cinfo.output_components == 4 && !part.isEmpty() && whole.contains(part))
        *image = QImage(part.size(), QImage::Format_RGB32);
    if (image->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (part == whole) {
        // Row by row, into the picture's own rows.
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW into = image->scanLine(int(cinfo.output_scanline));
            jpeg_read_scanlines(&cinfo, &into, 1);
        }
    } else {
        // libjpeg widens the columns to whole blocks; the part is copied out
        // of each row. A block more on each side: the colours of a block's
        // outer columns are drawn out from those of its neighbours, which
        // libjpeg takes for the picture's edge where it crops.
        const int block = cinfo.max_h_samp_factor * cinfo.min_DCT_scaled_size;
        JDIMENSION left = JDIMENSION(std::max(0, part.left() - block));
        JDIMENSION width = JDIMENSION(std::min(whole.right() + 1, part.right() + 1 + block)) - left;
        jpeg_crop_scanline(&cinfo, &left, &width);
        row->resize(qsizetype(width) * 4);
        const qsizetype skipped = (qsizetype(part.left()) - qsizetype(left)) * 4;
        const qsizetype kept = qsizetype(part.width()) * 4;
        if (part.top() > 0)
            jpeg_skip_scanlines(&cinfo, JDIMENSION(part.top()));
        for (int y = 0; y < part.height(); ++y) {
            JSAMPROW into = reinterpret_cast<JSAMPROW>(row->data());
            jpeg_read_scanlines(&cinfo, &into, 1);
            std::memcpy(image->scanLine(y), row->constData() + skipped, size_t(kept));
        }
        if (cinfo.output_scanline < cinfo.output_height)
            jpeg_skip_scanlines(&cinfo, cinfo.output_height - cinfo.output_scanline);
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
    QByteArray row;
    if (!decodeInto(bytes, Wanted{atLeast, 0, QRect()}, &image, &row))
        return QImage();
    return image;
}

QImage decodeJpegPart(const QByteArray& bytes, int eighths, const QRect& part)
{
    if (bytes.isEmpty() || eighths < 1 || eighths > 16 || part.isEmpty())
        return QImage();
    QImage image;
    QByteArray row;
    if (!decodeInto(bytes, Wanted{QSize(), eighths, part}, &image, &row))
        return QImage();
    return image;
}

} // namespace tk
