#pragma once
// Small helpers shared by the files of the exercise window (ExerciseWindow*.cpp, TaskViews.cpp,
// BalanceStrip.cpp): fonts, Qt texts from the core's UTF-8 and label sizing.

#include "ui/UiTools.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QString>

#include <string_view>

namespace kommaflink::exercisewindow {

inline constexpr int SmallestLabelFont = 6;

inline QFont NamedFont(const char* family, int pointSize) {
    QFont font(QString::fromLatin1(family));
    font.setPointSize(pointSize);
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
