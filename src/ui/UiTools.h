#pragma once
// Small pieces every window shares: the silver background, text written on it, line breaks, and
// where the program's own modules lie.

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

// The path of one of the program's own modules (loaded when first needed): beside the program's
// real location (the build tree), else where the package installs it; empty when it is in neither.
QString ProgramModulePath(const QString& file);

} // namespace kommaflink
