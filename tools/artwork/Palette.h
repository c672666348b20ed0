#pragma once
// The one 16-colour palette shared by every reward bitmap.

#include <QColor>
#include <QImage>

#include <array>
#include <cstdint>

namespace artwork {

inline constexpr int PaletteSize = 16;

// Index names, so drawing code reads as colours rather than numbers.
enum Ink : uint8_t {
    Black,
    White,
    Silver, // background of the answer area: pictures are drawn opaque onto it
    Gray,
    Red,
    Orange,
    Yellow,
    Green,
    DarkGreen,
    SkyBlue,
    Blue,
    Brown,
    Skin,
    Pink,
    Purple,
    DarkBrown,
};

const std::array<QRgb, PaletteSize>& Palette();
QColor C(Ink ink);

// Every pixel to the nearest palette entry (no dithering, so outlines stay crisp).
// The result is an 8-bit indexed image whose colour table is exactly Palette().
QImage Quantise(const QImage& image);

} // namespace artwork
