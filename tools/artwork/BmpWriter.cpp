/*
 * Builds a complete 4-bit BMP in memory from an indexed image. Two helpers append numbers low byte
 * first, and EncodeBmp4 uses them to write headers, palette and pixel rows strictly in file order,
 * so the sizes are worked out beforehand. An image that does not fit raises std::invalid_argument,
 * and no partial result is returned.
 */
#include "BmpWriter.h"

#include <stdexcept>

namespace artwork {

namespace {

void Put16(QByteArray& out, uint32_t v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

void Put32(QByteArray& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

} // namespace

QByteArray EncodeBmp4(const QImage& image) {
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() > 16 || image.isNull())
        throw std::invalid_argument("EncodeBmp4 needs an indexed image with at most 16 colours");
    const auto width = static_cast<uint32_t>(image.width());
    const auto height = static_cast<uint32_t>(image.height());
    // Rounds a row up to whole 32-bit units: a width of 9 needs 36 bits, (36 + 31) / 32 = 2 units,
    // so 8 bytes.
    const uint32_t stride = (width * 4 + 31) / 32 * 4;
    const uint32_t paletteBytes = 16 * 4;
    const uint32_t offset = 14 + 40 + paletteBytes;
    const uint32_t imageBytes = stride * height;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(offset + imageBytes));
    out.append("BM");
    Put32(out, offset + imageBytes);
    Put32(out, 0); // two reserved words
    Put32(out, offset);

    Put32(out, 40);
    Put32(out, width);
    Put32(out, height); // positive: rows bottom-up
    Put16(out, 1);      // planes
    Put16(out, 4);      // bits per pixel
    Put32(out, 0);      // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 3780); // 96 dpi in pixels per metre
    Put32(out, 3780);
    Put32(out, 16); // colours used
    Put32(out, 0);  // all important

    // Missing colours become black, so the table has 16 entries and `offset` holds for shorter
    // colour tables too.
    for (int i = 0; i < 16; ++i) {
        const QRgb c = i < image.colorCount() ? image.color(i) : qRgb(0, 0, 0);
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }

    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* line = image.constScanLine(y);
        // Must start zeroed, because the nibbles are ORed in below and the padding keeps these
        // zeros.
        QByteArray row(static_cast<qsizetype>(stride), '\0');
        for (uint32_t x = 0; x < width; ++x) {
            const uchar index = line[x];
            if (index > 15)
                throw std::invalid_argument("EncodeBmp4: pixel index above 15");
            const int shift = (x % 2 == 0) ? 4 : 0; // left pixel in the high nibble
            row[static_cast<qsizetype>(x / 2)] =
                static_cast<char>(row[static_cast<qsizetype>(x / 2)] | (index << shift));
        }
        out.append(row);
    }
    return out;
}

} // namespace artwork
