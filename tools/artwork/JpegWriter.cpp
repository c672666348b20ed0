/*
 * Compresses a QImage into JPEG bytes in memory. EncodeJpeg converts the pixels to 24-bit RGB and
 * hands them to Compress with a Compression, whose fields outlive the jump out of a failed libjpeg
 * call. Compress answers false after such a jump, and EncodeJpeg then throws the saved message as
 * a C++ exception.
 */
#include "JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <stdexcept>
#include <string>

namespace artwork {

namespace {

// libjpeg is C: errors leave it with longjmp, never with an exception.
struct ErrorManager {
    // Must stay the first member: JumpOnError casts libjpeg's pointer to it back to the whole
    // ErrorManager.
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX]{};
};

void JumpOnError(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

struct Compression {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

// Kept free of C++ objects with destructors, because longjmp skips them.
bool Compress(Compression& c, const QImage& rgb, int quality) {
    c.cinfo.err = jpeg_std_error(&c.err.base);
    c.err.base.error_exit = JumpOnError;
    if (setjmp(c.err.jump)) {
        jpeg_destroy_compress(&c.cinfo);
        return false;
    }
    jpeg_create_compress(&c.cinfo);
    jpeg_mem_dest(&c.cinfo, &c.buffer, &c.size);
    c.cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    c.cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    c.cinfo.input_components = 3;
    c.cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c.cinfo);
    jpeg_set_quality(&c.cinfo, quality, TRUE);
    c.cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&c.cinfo, TRUE);
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        // Rows are fetched one at a time because QImage pads them to 4 bytes: a width of 5 has 15
        // bytes of pixels in a 16-byte row.
        auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(c.cinfo.next_scanline)));
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    jpeg_destroy_compress(&c.cinfo);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Compression c;
    const bool ok = Compress(c, rgb, quality);
    QByteArray out;
    if (ok)
        out = QByteArray(reinterpret_cast<const char*>(c.buffer), static_cast<qsizetype>(c.size));
    // On success `out` already holds its own copy; libjpeg allocates this memory with malloc,
    // hence free.
    std::free(c.buffer);
    if (!ok)
        throw std::runtime_error(std::string("libjpeg: ") + c.err.message);
    return out;
}

} // namespace artwork
