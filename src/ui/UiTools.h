#pragma once
// Small pieces every window shares: the silver background, text written on it, line breaks.

#include <QColor>
#include <QString>

#include <string_view>

class QPainter;

namespace kommaflink {

// The toolkit's silver, the background of the windows and of everything drawn on a canvas.
inline const QColor Silver(192, 192, 192);

// Writes text with its cell's top-left corner at (left, top) on a silver cell (or one of the given
// background, white on paper), in the painter's font and pen, so that it covers whatever was written
// there before. Returns the text width.
int TextOnSilver(QPainter& painter, int left, int top, const QString& text,
                 const QColor& background = Silver);

// The core's UTF-8 texts as Qt strings.
inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The core's texts separate lines by a carriage return; a label wants a line break.
QString WithLineBreaks(std::string_view text);

} // namespace kommaflink
