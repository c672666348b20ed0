/*
 * Paints text on a filled cell, turns carriage returns into line breaks and looks up module files;
 * the functions share no state and work independently.
 */
#include "ui/UiTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

namespace kommaflink {

int TextOnSilver(QPainter& painter, int left, int top, const QString& text, const QColor& background) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    painter.fillRect(left, top, width, metrics.height(), background);
    // drawText expects the baseline, not the top edge, hence the added ascent.
    painter.drawText(left, top + metrics.ascent(), text);
    return width;
}

QString WithLineBreaks(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString ProgramModulePath(const QString& file) {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString installed = programFolder + QStringLiteral("/../lib/kommaflink");
    // The order decides: a file beside the program wins over an installed one of the same name.
    for (const QString& folder : {programFolder, installed}) {
        const QString path = QDir(folder).filePath(file);
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    return {};
}

} // namespace kommaflink
