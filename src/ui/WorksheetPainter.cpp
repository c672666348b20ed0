#include "ui/WorksheetPainter.h"

#include "ui/FractionPainter.h"
#include "ui/NumberLinePainter.h"
#include "ui/UiTools.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

// Page geometry in points (A4: 595 × 842). Tasks flow in reading order, two columns when every task
// of the sheet fits into one, each with its number; a number line takes the whole width.

namespace kommaflink {

namespace {

constexpr qreal MarginLeft = 50;
constexpr qreal MarginTop = 42;
constexpr qreal MarginBottom = 48;
constexpr qreal ColumnGap = 22;
constexpr qreal NumberWidth = 26; // "40." and a little room
constexpr qreal BoxHeight = 24;
constexpr qreal PromptHeight = 15;
constexpr qreal ItemGap = 12;
constexpr double LineScale = 1.05; // number line canvas units per point
constexpr int LineTop = 44;        // canvas rows 44 … 92 hold arrow, ticks and labels
constexpr int LineBottom = 92;

QFont PrintFont(qreal points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont TaskFont() {
    return PrintFont(14);
}

QFont FractionFont() {
    return PrintFont(13);
}

// One task or key entry placed on a page.
struct Placed {
    const WorksheetItem* Item = nullptr;
    QRectF Area;
};

struct Page {
    std::vector<Placed> Items;
    bool Key = false;
};

class SheetPainter {
public:
    SheetPainter(QPagedPaintDevice& device, const Worksheet& sheet, const WorksheetPrintOptions& options)
        : device_(device), sheet_(sheet), options_(options) {
        width_ = device.width() - 2 * MarginLeft;
        bottom_ = device.height() - MarginBottom;
        boxWidth_ = BoxWidth();
    }

    int Paint() {
        LayOutTasks();
        if (options_.WithKey) {
            LayOutKey();
        }
        QPainter painter;
        if (!painter.begin(&device_)) {
            return 0;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < pages_.size(); ++i) {
            if (i > 0) {
                device_.newPage();
            }
            PaintPage(painter, pages_[i], static_cast<int>(i) + 1);
        }
        painter.end();
        return static_cast<int>(pages_.size());
    }

private:
    // Every box of a sheet has the same width, wide enough for the longest answer in handwriting.
    qreal BoxWidth() const {
        if (LayoutOf(sheet_.Request.Kind) == TaskLayout::Comparison) {
            return BoxHeight + 4;
        }
        const QFontMetricsF metrics(TaskFont(), &device_);
        qreal widest = 0;
        for (const WorksheetItem& item : sheet_.Items) {
            widest = std::max(widest, metrics.horizontalAdvance(ToQt(item.Answer)));
        }
        return std::max<qreal>(60, 1.5 * widest + 16);
    }

    qreal TextWidth(const QFont& font, const std::string& text) const {
        return QFontMetricsF(font, &device_).horizontalAdvance(ToQt(text));
    }

    FractionLayout Fraction(const WorksheetItem& item) const {
        return MeasureFraction(std::get<FractionData>(item.Generated.Content).Fraction, FractionFont(),
                               device_);
    }

    // Width of a task's row from its number to the end of its text, and its height.
    QSizeF TaskSize(const WorksheetItem& item) const {
        const qreal prompt = item.Prompt.empty() ? 0 : PromptHeight;
        switch (item.Shape) {
        case WorksheetShape::NumberLineRead:
        case WorksheetShape::NumberLinePoint:
            return {width_, PromptHeight + 6 + (LineBottom - LineTop) * LineScale};
        case WorksheetShape::Fraction: {
            const FractionLayout fraction = Fraction(item);
            const qreal bar = std::max(fraction.NumeratorWidth, fraction.DenominatorWidth);
            const qreal whole = fraction.Whole != 0 ? fraction.WholeWidth + 2 : 0;
            const qreal height = 2 * QFontMetricsF(PrintFont(16), &device_).height() + 10;
            return {NumberWidth + whole + bar + 10 + TextWidth(FractionFont(), item.After) + 8 + boxWidth_,
                    prompt + std::max<qreal>(height, BoxHeight)};
        }
        case WorksheetShape::Row:
            break;
        }
        const QFont font = TaskFont();
        return {NumberWidth + TextWidth(font, item.Before) + 6 + boxWidth_ + 6 + TextWidth(font, item.After),
                prompt + BoxHeight};
    }

    qreal TasksTop(int pageNumber) const {
        qreal top = MarginTop + 30;
        if (pageNumber == 1) {
            top += options_.NameAndDate ? 24 : 0;
            top += sheet_.Instruction.empty() ? 0 : 24;
        }
        return top + 10;
    }

    // Pages of tasks: rows of one or two, a new page when the next row does not fit.
    void LayOutTasks() {
        const qreal column = (width_ - ColumnGap) / 2;
        bool twoColumns = true;
        for (const WorksheetItem& item : sheet_.Items) {
            twoColumns = twoColumns && item.Shape != WorksheetShape::NumberLineRead &&
                         item.Shape != WorksheetShape::NumberLinePoint && TaskSize(item).width() <= column;
        }
        const size_t perRow = twoColumns ? 2 : 1;
        const qreal itemWidth = twoColumns ? column : width_;
        Page page;
        qreal y = TasksTop(1);
        for (size_t i = 0; i < sheet_.Items.size(); i += perRow) {
            qreal height = 0;
            for (size_t k = i; k < std::min(i + perRow, sheet_.Items.size()); ++k) {
                height = std::max(height, TaskSize(sheet_.Items[k]).height());
            }
            if (y + height > bottom_ && !page.Items.empty()) {
                pages_.push_back(std::move(page));
                page = Page{};
                y = TasksTop(static_cast<int>(pages_.size()) + 1);
            }
            for (size_t k = i; k < std::min(i + perRow, sheet_.Items.size()); ++k) {
                const qreal x = MarginLeft + static_cast<qreal>(k - i) * (column + ColumnGap);
                page.Items.push_back({&sheet_.Items[k], QRectF(x, y, itemWidth, height)});
            }
            y += height + ItemGap;
        }
        pages_.push_back(std::move(page));
    }

    QSizeF KeySize(const WorksheetItem& item) const {
        if (item.Shape == WorksheetShape::NumberLinePoint) {
            return {width_, PromptHeight + 6 + (LineBottom - LineTop) * LineScale};
        }
        return {NumberWidth + TextWidth(TaskFont(), item.Answer) + 16, 24};
    }

    // The key: as many columns as the widest answer lets fit; point tasks show the line with the mark.
    void LayOutKey() {
        qreal widest = 0;
        for (const WorksheetItem& item : sheet_.Items) {
            if (item.Shape != WorksheetShape::NumberLinePoint) {
                widest = std::max(widest, KeySize(item).width());
            }
        }
        const int columns = std::clamp(static_cast<int>(width_ / std::max<qreal>(widest, 1)), 1, 4);
        const qreal column = width_ / columns;
        Page page;
        page.Key = true;
        const qreal top = MarginTop + 40;
        qreal y = top;
        int used = 0;
        for (const WorksheetItem& item : sheet_.Items) {
            const QSizeF size = KeySize(item);
            const bool wholeWidth = item.Shape == WorksheetShape::NumberLinePoint;
            if (wholeWidth || used == columns) {
                y += used > 0 ? 24 : 0;
                used = 0;
            }
            if (y + size.height() > bottom_) {
                pages_.push_back(std::move(page));
                page = Page{};
                page.Key = true;
                y = top;
                used = 0;
            }
            page.Items.push_back(
                {&item, QRectF(MarginLeft + used * column, y, wholeWidth ? width_ : column, size.height())});
            if (wholeWidth) {
                y += size.height() + ItemGap;
            } else {
                ++used;
            }
        }
        pages_.push_back(std::move(page));
    }

    QString FooterText() const {
        QString text =
            QStringLiteral("Kommaflink · ") + ToQt(LevelItemCaptions[size_t(sheet_.Request.Level - 1)]);
        if (sheet_.Request.NegativeNumbers) {
            text += QStringLiteral(" · mit negativen Zahlen");
        }
        return text + QStringLiteral(" · Startwert ") + QString::number(sheet_.Request.Seed);
    }

    void PaintPage(QPainter& painter, const Page& page, int pageNumber) {
        painter.setPen(Qt::black);
        painter.setFont(PrintFont(17, true));
        const QString title =
            page.Key ? ToQt(WorksheetKeyHeading) + QStringLiteral(": ") + options_.Title : options_.Title;
        qreal y = MarginTop + 20;
        painter.drawText(QPointF(MarginLeft, y), title);
        if (!page.Key && pageNumber == 1) {
            if (options_.NameAndDate) {
                y += 24;
                painter.setFont(PrintFont(11));
                painter.drawText(QPointF(MarginLeft, y), ToQt(WorksheetNameLine));
            }
            if (!sheet_.Instruction.empty()) {
                y += 24;
                painter.setFont(PrintFont(12, false, true));
                painter.drawText(QPointF(MarginLeft, y), ToQt(sheet_.Instruction));
            }
        }
        for (const Placed& placed : page.Items) {
            if (page.Key) {
                PaintKeyEntry(painter, placed);
            } else {
                PaintTask(painter, placed);
            }
        }
        painter.setPen(Qt::darkGray);
        painter.setFont(PrintFont(8));
        const qreal footer = device_.height() - MarginBottom + 26;
        painter.drawText(QPointF(MarginLeft, footer), FooterText());
        const QString pageText =
            QStringLiteral("Seite %1 von %2").arg(pageNumber).arg(static_cast<int>(pages_.size()));
        painter.drawText(QRectF(MarginLeft, footer - 12, width_, 16), Qt::AlignRight | Qt::AlignBottom,
                         pageText);
        painter.setPen(Qt::black);
    }

    void PaintNumber(QPainter& painter, const WorksheetItem& item, qreal baseline, qreal x) {
        painter.setFont(PrintFont(12, true));
        painter.drawText(QRectF(x, baseline - 16, NumberWidth - 6, 20), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(item.Number) + QLatin1Char('.'));
    }

    void PaintBox(QPainter& painter, qreal left, qreal top) {
        painter.save();
        painter.setPen(QPen(Qt::black, 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(left, top, boxWidth_, BoxHeight));
        painter.restore();
    }

    // The window's number line, on white, at LineScale; its canvas row `LineTop` at `top`.
    void PaintLine(QPainter& painter, const WorksheetItem& item, qreal left, qreal top, bool withArrow) {
        painter.save();
        painter.translate(left, top - LineTop * LineScale);
        painter.scale(LineScale, LineScale);
        const PictureStyle paper = PaperStyle();
        painter.setClipRect(QRect(0, LineTop, paper.Right, LineBottom - LineTop));
        PaintNumberLine(painter, std::get<NumberLineData>(item.Generated.Content).Picture, withArrow, 1.0,
                        paper);
        painter.restore();
    }

    void PaintTask(QPainter& painter, const Placed& placed) {
        const WorksheetItem& item = *placed.Item;
        const QRectF& area = placed.Area;
        const qreal textLeft = area.left() + NumberWidth;
        if (item.Shape == WorksheetShape::NumberLineRead || item.Shape == WorksheetShape::NumberLinePoint) {
            const qreal baseline = area.top() + 14;
            PaintNumber(painter, item, baseline, area.left());
            if (item.Shape == WorksheetShape::NumberLinePoint) {
                painter.setFont(TaskFont());
                painter.drawText(QPointF(textLeft, baseline), ToQt(item.Prompt));
            } else {
                PaintBox(painter, textLeft, baseline - 17);
            }
            PaintLine(painter, item, textLeft - 14, area.top() + PromptHeight + 6,
                      item.Shape == WorksheetShape::NumberLineRead);
            return;
        }
        qreal top = area.top();
        const qreal rowHeight = TaskSize(item).height() - (item.Prompt.empty() ? 0 : PromptHeight);
        const qreal baseline = top + (item.Prompt.empty() ? 0 : PromptHeight) + rowHeight / 2 + 5;
        PaintNumber(painter, item, baseline, area.left());
        if (!item.Prompt.empty()) {
            painter.setFont(PrintFont(10, false, true));
            painter.drawText(QPointF(textLeft, top + 10), ToQt(item.Prompt));
        }
        qreal x = textLeft;
        painter.setFont(TaskFont());
        if (item.Shape == WorksheetShape::Fraction) {
            painter.setFont(FractionFont());
            const QPoint end =
                PaintFraction(painter, Fraction(item), QPoint(int(x), int(baseline - 5)), Qt::white);
            x = end.x() + 10;
        } else {
            painter.drawText(QPointF(x, baseline), ToQt(item.Before));
            x += TextWidth(TaskFont(), item.Before) + 6;
        }
        PaintBox(painter,
                 item.Shape == WorksheetShape::Fraction ? x + TextWidth(FractionFont(), item.After) + 8 : x,
                 baseline - 17);
        if (item.Shape == WorksheetShape::Fraction) {
            painter.drawText(QPointF(x, baseline), ToQt(item.After));
        } else {
            painter.drawText(QPointF(x + boxWidth_ + 6, baseline), ToQt(item.After));
        }
    }

    void PaintKeyEntry(QPainter& painter, const Placed& placed) {
        const WorksheetItem& item = *placed.Item;
        const qreal baseline = placed.Area.top() + 16;
        PaintNumber(painter, item, baseline, placed.Area.left());
        painter.setFont(TaskFont());
        painter.drawText(QPointF(placed.Area.left() + NumberWidth, baseline), ToQt(item.Answer));
        if (item.Shape == WorksheetShape::NumberLinePoint) {
            PaintLine(painter, item, placed.Area.left() + NumberWidth - 14,
                      placed.Area.top() + PromptHeight + 6, true);
        }
    }

    QPagedPaintDevice& device_;
    const Worksheet& sheet_;
    const WorksheetPrintOptions& options_;
    qreal width_ = 0;
    qreal bottom_ = 0;
    qreal boxWidth_ = 0;
    std::vector<Page> pages_;
};

} // namespace

int PaintWorksheet(QPagedPaintDevice& device, const Worksheet& sheet, const WorksheetPrintOptions& options) {
    return SheetPainter(device, sheet, options).Paint();
}

void SetUpWorksheetPdf(QPdfWriter& writer, const WorksheetPrintOptions& options) {
    writer.setResolution(WorksheetResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(options.Title);
    writer.setCreator(QStringLiteral("Kommaflink"));
}

bool SaveWorksheetPdf(const QString& path, const Worksheet& sheet, const WorksheetPrintOptions& options) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    {
        QPdfWriter writer(&file);
        SetUpWorksheetPdf(writer, options);
        if (PaintWorksheet(writer, sheet, options) == 0) {
            return false;
        }
    }
    file.close();
    return file.error() == QFileDevice::NoError;
}

QString DefaultWorksheetTitle(ExerciseKind kind) {
    return ToQt(RowOf(kind).Title);
}

} // namespace kommaflink
