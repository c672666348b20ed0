#pragma once
// JPEG decoding through libjpeg, independent of Qt's image plugins, and the title picture drawn with it.

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <functional>

namespace kommaflink {

// Decodes a JPEG file held in memory into an RGB32 image. A damaged, truncated or
// unsupported file gives a null image; libjpeg's errors never end the program.
QImage DecodeJpeg(const QByteArray& bytes);

// Decodes a JPEG file held in memory a few rows at a time: each strip (RGB32, reused
// between calls) goes to `strip` with the row it starts at and the whole picture's size;
// returning false stops early.
// Gives false for a damaged, truncated or unsupported file (strips already handed out stay
// valid pictures of the rows above the damage) and true when all rows were read or the
// receiver stopped.
bool DecodeJpegInStrips(const unsigned char* data, qsizetype size,
                        const std::function<bool(const QImage& strip, int top, QSize picture)>& strip);

// The title picture from the program's resources (":/title.jpg").
QImage LoadTitlePicture();

// Where the title picture's decoded rows are kept between starts: the per-user runtime folder
// of the instance lock. Empty when there is none.
QString TitlePictureCachePath();

// Shows the title picture at its own size from the top-left corner, strip by strip straight into
// the window; no copy is held (900 KB, the start's largest piece of fresh memory otherwise), while
// the window is painted again only when it is shown anew. The first paint decodes the JPEG and
// keeps the rows in TitlePictureCachePath(); later paints and starts read them from there.
class TitlePicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kommaflink
