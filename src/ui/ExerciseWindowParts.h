#pragma once
// Small helpers shared by the files of the exercise window (ExerciseWindow*.cpp, TaskViews.cpp,
// BalanceStrip.cpp): fonts, Qt texts from the core's UTF-8 and label sizing.

#include "ui/UiTools.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QString>

#include <cmath>
#include <string_view>

namespace kommaflink::exercisewindow {

inline constexpr int SmallestLabelFont = 6;

// How much larger than designed the window draws its text: All for every control, Reading for the
// texts a child reads (task, praise, balance), one step larger with "Große Schrift". Both are 1 at
// the designed scale with the default font; the window sets them for every run (LayOutForScreen).
struct TextZoom {
    double All = 1.0;
    double Reading = 1.0;
};

inline TextZoom& CurrentTextZoom() {
    static TextZoom zoom;
    return zoom;
}

inline int RoundedLength(double length) {
    return static_cast<int>(std::lround(length));
}

// A size in points, zoomed; at zoom 1 exactly the designed whole points.
inline void SetZoomedPoints(QFont& font, int pointSize, double zoom) {
    if (zoom == 1.0) {
        font.setPointSize(pointSize);
    } else {
        font.setPointSizeF(pointSize * zoom);
    }
}

// The designed font, unzoomed: for drawings whose lengths do not grow.
inline QFont DesignedFont(const char* family, int pointSize) {
    QFont font(QString::fromLatin1(family));
    font.setPointSize(pointSize);
    return font;
}

inline QFont NamedFont(const char* family, int pointSize) {
    QFont font(QString::fromLatin1(family));
    SetZoomedPoints(font, pointSize, CurrentTextZoom().All);
    return font;
}

// The same font with a reading text's zoom.
inline QFont ReadingFont(QFont font, int pointSize) {
    SetZoomedPoints(font, pointSize, CurrentTextZoom().Reading);
    return font;
}

// The window's own font, in which the task texts are measured.
inline QFont WindowFont() {
    return NamedFont("Arial", 14);
}

inline int TextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

// A label's text with the label's width as given and the height of its lines.
inline void SetLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

inline void SetLabelWidth(QLabel* label, int width) {
    label->resize(width, label->sizeHint().height());
}

inline QString DecimalSeparator() {
    return QLocale::system().decimalPoint();
}

} // namespace kommaflink::exercisewindow
