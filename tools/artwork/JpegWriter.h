#pragma once
// JPEG encoding through libjpeg's compression API.

#include <QByteArray>
#include <QImage>

namespace artwork {

// Baseline JPEG of `image` (any format; alpha is dropped). Throws std::runtime_error
// when libjpeg reports an error.
QByteArray EncodeJpeg(const QImage& image, int quality);

} // namespace artwork
