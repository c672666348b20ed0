#pragma once
// JPEG decoding through libjpeg, independent of Qt's image plugins.

#include <QByteArray>
#include <QImage>

namespace kommaflink {

// Decodes a JPEG file held in memory into an RGB32 image. A damaged, truncated or
// unsupported file gives a null image; libjpeg's errors never end the program.
QImage DecodeJpeg(const QByteArray& bytes);

// The title picture from the program's resources (":/title.jpg").
QImage LoadTitlePicture();

} // namespace kommaflink
