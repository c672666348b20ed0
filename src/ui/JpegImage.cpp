#include "ui/JpegImage.h"

#include "core/platform/InstanceLock.h"
#include "core/platform/TextFile.h"

#include <QFile>
#include <QHashFunctions>
#include <QPaintEvent>
#include <QPainter>
#include <QResource>
#include <QtGlobal>

#include <csetjmp>
#include <cstdio>
#include <cstring>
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

// Pictures go into the window a strip at a time. Sixteen rows are one row of blocks at the usual
// 2 x 2 colour subsampling.
constexpr int kStripRows = 16;

// The first rows of a strip, sharing its pixels: the picture's last strip is shorter.
QImage TopRows(const QImage& strip, int rows) {
    return rows == strip.height()
               ? strip
               : QImage(strip.constBits(), strip.width(), rows, strip.bytesPerLine(), strip.format());
}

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

// Reads up to strip.height() rows into the strip; gives the number read, or -1 on damage.
int ReadRows(Decoder& d, QImage& strip) {
    if (setjmp(d.err.jump))
        return -1;
    int rows = 0;
    while (rows < strip.height() && d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = strip.scanLine(rows);
        const JDIMENSION read = jpeg_read_scanlines(&d.cinfo, &row, 1);
        if (read != 1)
            return -1;
        ++rows;
    }
    return rows;
}

bool FinishDecoding(Decoder& d) {
    if (setjmp(d.err.jump))
        return false;
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

} // namespace

bool DecodeJpegInStrips(const unsigned char* data, qsizetype size,
                        const std::function<bool(const QImage& strip, int top, QSize picture)>& strip) {
    if (data == nullptr || size <= 0)
        return false;
    Decoder d;
    bool ok = StartDecoding(d, data, static_cast<unsigned long>(size));
    if (ok) {
        const QSize picture(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height));
        QImage buffer(picture.width(), kStripRows, QImage::Format_RGB32);
        ok = !buffer.isNull();
        bool stopped = false;
        while (ok && !stopped && d.cinfo.output_scanline < d.cinfo.output_height) {
            const int top = static_cast<int>(d.cinfo.output_scanline);
            const int rows = ReadRows(d, buffer);
            ok = rows > 0;
            if (ok)
                stopped = !strip(TopRows(buffer, rows), top, picture);
        }
        // Stopping early leaves rows unread, which finishing would take as an error.
        if (ok && !stopped)
            ok = FinishDecoding(d);
    }
    if (d.created)
        jpeg_destroy_decompress(&d.cinfo);
    return ok;
}

QImage DecodeJpeg(const QByteArray& bytes) {
    QImage image;
    const auto copy = [&image](const QImage& strip, int top, QSize picture) {
        if (image.isNull()) {
            image = QImage(picture, QImage::Format_RGB32);
            if (image.isNull())
                return false;
        }
        for (int y = 0; y < strip.height(); ++y)
            std::memcpy(image.scanLine(top + y), strip.constScanLine(y),
                        static_cast<size_t>(strip.bytesPerLine()));
        return true;
    };
    const bool ok =
        DecodeJpegInStrips(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), copy);
    if (!ok || image.isNull())
        return {};
    return image;
}

QImage LoadTitlePicture() {
    QFile file(QStringLiteral(":/title.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeJpeg(file.readAll());
}

namespace {

// The decoded title picture is kept between starts in the user's private runtime folder (local,
// emptied at logout): reading its rows back costs a tenth of decoding the JPEG, which was the
// largest single piece of a start's work. A file that does not match is decoded again and replaced.
struct PixelCacheHeader {
    char Magic[8];
    quint32 Width;
    quint32 Height;
    quint64 Key; // of the JPEG's bytes: a changed picture never shows old pixels
    quint64 Reserved;
};
static_assert(sizeof(PixelCacheHeader) == 32);
constexpr char kPixelCacheMagic[8] = {'K', 'F', 'R', 'G', 'B', '3', '2', '\n'};

struct JpegBytes {
    const uchar* Data = nullptr;
    qsizetype Size = 0;
    QByteArray Unpacked; // only when the resource is compressed
};

JpegBytes TitleJpegBytes() {
    // The picture is stored uncompressed in the resources (a JPEG does not shrink further), so
    // its bytes are read where they lie.
    const QResource resource(QStringLiteral(":/title.jpg"));
    JpegBytes bytes;
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        bytes.Unpacked = resource.uncompressedData();
    bytes.Data = bytes.Unpacked.isEmpty() ? resource.data()
                                          : reinterpret_cast<const uchar*>(bytes.Unpacked.constData());
    bytes.Size = bytes.Unpacked.isEmpty() ? resource.size() : bytes.Unpacked.size();
    return bytes;
}

// Draws the rows of `dirty` from the cache file; false when it is missing, damaged or of another
// picture (rows drawn before a short read are drawn again by the caller).
bool DrawCachedRows(const QString& path, quint64 key, QPainter& painter, const QRect& dirty) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    PixelCacheHeader header{};
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header ||
        std::memcmp(header.Magic, kPixelCacheMagic, sizeof header.Magic) != 0 || header.Key != key ||
        header.Width == 0 || header.Height == 0 ||
        static_cast<unsigned long long>(header.Width) * header.Height > MaxPixels)
        return false;
    const int width = static_cast<int>(header.Width);
    const int height = static_cast<int>(header.Height);
    const qint64 rowBytes = qint64{width} * 4;
    if (file.size() != qint64{sizeof header} + rowBytes * height)
        return false;
    QImage strip(width, kStripRows, QImage::Format_RGB32);
    if (strip.isNull() || strip.bytesPerLine() != rowBytes)
        return false;
    const int last = std::min(height, dirty.bottom() + 1);
    for (int top = std::max(0, dirty.top()) / kStripRows * kStripRows; top < last; top += kStripRows) {
        const int rows = std::min(kStripRows, height - top);
        if (!file.seek(qint64{sizeof header} + rowBytes * top) ||
            file.read(reinterpret_cast<char*>(strip.bits()), rowBytes * rows) != rowBytes * rows)
            return false;
        painter.drawImage(QPoint(0, top), TopRows(strip, rows));
    }
    return true;
}

} // namespace

QString TitlePictureCachePath() {
    const std::string folder = LockDirectory();
    return folder.empty() ? QString()
                          : QFile::decodeName(folder.c_str()) + QStringLiteral("/kommaflink-title.rgb32");
}

void TitlePicture::paintEvent(QPaintEvent* event) {
    static const quint64 key = [] {
        const JpegBytes jpeg = TitleJpegBytes();
        return qHashBits(jpeg.Data, static_cast<size_t>(jpeg.Size), 0);
    }();
    QPainter painter(this);
    const QRect dirty = event->rect();
    const QString cachePath = TitlePictureCachePath();
    if (!cachePath.isEmpty() && DrawCachedRows(cachePath, key, painter, dirty))
        return;

    // Decoded to the end when the rows are kept for the cache, else only as far as the paint needs.
    const JpegBytes jpeg = TitleJpegBytes();
    const bool keep = !cachePath.isEmpty();
    QByteArray kept;
    qsizetype whole = -1;
    const bool decoded =
        DecodeJpegInStrips(jpeg.Data, jpeg.Size, [&](const QImage& strip, int top, QSize picture) {
            const QRect rows(0, top, strip.width(), strip.height());
            if (rows.intersects(dirty))
                painter.drawImage(rows.topLeft(), strip);
            if (!keep)
                return rows.bottom() < dirty.bottom();
            if (top == 0) {
                PixelCacheHeader header{};
                std::memcpy(header.Magic, kPixelCacheMagic, sizeof header.Magic);
                header.Width = static_cast<quint32>(picture.width());
                header.Height = static_cast<quint32>(picture.height());
                header.Key = key;
                whole = qsizetype{sizeof header} + qsizetype{picture.width()} * picture.height() * 4;
                kept.reserve(whole);
                kept.append(reinterpret_cast<const char*>(&header), sizeof header);
            }
            kept.append(reinterpret_cast<const char*>(strip.constBits()),
                        strip.bytesPerLine() * strip.height());
            return true;
        });
    // Only a whole picture is kept; a failed write leaves the next start decoding, as before.
    if (keep && decoded && kept.size() == whole)
        WriteFileWhole(QFile::encodeName(cachePath).toStdString(),
                       std::string_view(kept.constData(), kept.size()));
}

} // namespace kommaflink
