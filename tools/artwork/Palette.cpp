/*
 * Holds the 16 fixed colours and reduces smooth drawings to them. A colour's position in the table
 * is its Ink value, so C() and Quantise() agree on what an index means. Quantise() compares each
 * pixel with the whole table by a weighted distance and stores the index of the nearest entry.
 */
#include "Palette.h"

#include <limits>

namespace artwork {

const std::array<QRgb, PaletteSize>& Palette() {
    static const std::array<QRgb, PaletteSize> palette = {
        qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(112, 112, 112),
        qRgb(222, 38, 38),   qRgb(250, 148, 28),  qRgb(255, 222, 40),  qRgb(70, 184, 60),
        qRgb(22, 112, 44),   qRgb(120, 190, 250), qRgb(34, 76, 204),   qRgb(156, 92, 40),
        qRgb(252, 208, 164), qRgb(248, 150, 186), qRgb(148, 72, 196),  qRgb(88, 50, 22),
    };
    return palette;
}

QColor C(Ink ink) {
    return QColor::fromRgb(Palette()[ink]);
}

namespace {

// "Redmean" weighting: cheap and close enough to perceived distance for 16 colours.
int64_t Distance(QRgb a, QRgb b) {
    // Red counts more, and blue less, the redder the two colours are on average. The result stays
    // squared, since only the order of distances matters.
    const int64_t rm = (qRed(a) + qRed(b)) / 2;
    const int64_t dr = qRed(a) - qRed(b);
    const int64_t dg = qGreen(a) - qGreen(b);
    const int64_t db = qBlue(a) - qBlue(b);
    return ((512 + rm) * dr * dr >> 8) + 4 * dg * dg + ((767 - rm) * db * db >> 8);
}

} // namespace

QImage Quantise(const QImage& image) {
    // RGB32 stores one QRgb per pixel, which the cast below relies on.
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    QImage out(src.size(), QImage::Format_Indexed8);
    QList<QRgb> table(Palette().begin(), Palette().end());
    out.setColorTable(table);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            int best = 0;
            int64_t bestDistance = std::numeric_limits<int64_t>::max();
            for (int i = 0; i < PaletteSize; ++i) {
                const int64_t d = Distance(in[x], Palette()[i]);
                // Strictly less, so on a tie the lower index wins.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            line[x] = static_cast<uchar>(best);
        }
    }
    return out;
}

} // namespace artwork
