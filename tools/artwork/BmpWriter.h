#pragma once
// A small writer for uncompressed 4-bit BMP files, which Qt cannot write.

#include <QByteArray>
#include <QImage>

namespace artwork {

// `image` is Format_Indexed8 with at most 16 colours in its table and every index
// below 16. Returns the whole file: BITMAPFILEHEADER, BITMAPINFOHEADER (biBitCount 4,
// BI_RGB), a 16-entry palette and the rows bottom-up, each padded to 4 bytes.
QByteArray EncodeBmp4(const QImage& image);

} // namespace artwork
