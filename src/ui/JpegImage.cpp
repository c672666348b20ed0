#include "ui/JpegImage.h"

#include <QFile>
#include <QtGlobal>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace kommaflink {

namespace {

// libjpeg reports errors through error_exit, which must not return: we jump back
// to the setjmp in the function that called into libjpeg.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
};

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (level -1) mean corrupt data, for example a file cut short, which libjpeg
// would otherwise pad with grey: treat them as errors. Trace messages are ignored.
void JumpOnWarning(j_common_ptr cinfo, int level) {
    if (level < 0)
        JumpOnError(cinfo);
}

// A header can claim up to 65535 × 65535 pixels; refuse what no real picture needs.
constexpr unsigned long long MaxPixels = 1ULL << 26;

struct Decoder {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    bool created = false;
};

// The two steps that call into libjpeg hold no C++ objects with destructors,
// because longjmp would skip them.
bool StartDecoding(Decoder& d, const unsigned char* data, unsigned long size) {
    d.cinfo.err = jpeg_std_error(&d.err.base);
    d.err.base.error_exit = JumpOnError;
    d.err.base.emit_message = JumpOnWarning;
    if (setjmp(d.err.jump))
        return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    jpeg_mem_src(&d.cinfo, data, size);
    if (jpeg_read_header(&d.cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    if (static_cast<unsigned long long>(d.cinfo.image_width) * d.cinfo.image_height > MaxPixels)
        return false;
    // Straight into Qt's RGB32 layout (0xffRRGGBB words, in memory B, G, R, 0xff on a
    // little-endian machine): no second pass to convert the pixels.
    d.cinfo.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&d.cinfo);
    return d.cinfo.output_components == 4;
}

bool ReadRows(Decoder& d, unsigned char* bits, qsizetype bytesPerLine) {
    if (setjmp(d.err.jump))
        return false;
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = bits + static_cast<qsizetype>(d.cinfo.output_scanline) * bytesPerLine;
        if (jpeg_read_scanlines(&d.cinfo, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    Decoder d;
    QImage image;
    bool ok = StartDecoding(d, reinterpret_cast<const unsigned char*>(bytes.constData()),
                            static_cast<unsigned long>(bytes.size()));
    if (ok) {
        image = QImage(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height),
                       QImage::Format_RGB32);
        ok = !image.isNull() && ReadRows(d, image.bits(), image.bytesPerLine());
    }
    if (d.created)
        jpeg_destroy_decompress(&d.cinfo);
    if (!ok)
        return {};
    return image;
}

QImage LoadTitlePicture() {
    QFile file(":/title.jpg");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeJpeg(file.readAll());
}

} // namespace kommaflink
