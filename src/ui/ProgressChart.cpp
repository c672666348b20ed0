/*
 * Draws the runs of one exercise as points over coloured grade bands, with a moving average, axes
 * and a legend, and shows a run's text as a tooltip. SetData stores the runs and asks for a
 * repaint; paintEvent hands the widget's rectangle to Paint, which calls the painting steps back
 * to front. Painting and hovering share PlotAreaIn and PositionIn, so a tooltip is found where its
 * point is drawn. The runs must be in time order, as the first and the last are taken as the ends
 * of the time axis.
 */
#include "ui/ProgressChart.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <numeric>

namespace kommaflink {

namespace {

constexpr int kPointRadius = 4;
constexpr int kHoverDistance = 7;
const QColor kPointColor(0x1f, 0x4e, 0x9c);
const QColor kAverageColor(0xe0, 0x70, 0x00);
const QColor kFrameColor(0x80, 0x80, 0x80);

constexpr std::array<const char*, 12> kMonths = {"Jan",  "Feb", "März", "April", "Mai", "Juni",
                                                 "Juli", "Aug", "Sept", "Okt",   "Nov", "Dez"};

// Light colours of the grade families 1 to 6, green to red; the sub-grades alternate in shade so
// that neighbouring bands stay apart.
QColor BandColor(const std::string& grade, bool alternate) {
    static const std::array<QColor, 6> families = {QColor(0xd6, 0xef, 0xd0), QColor(0xe5, 0xf3, 0xc9),
                                                   QColor(0xfa, 0xf2, 0xc4), QColor(0xfc, 0xe2, 0xc2),
                                                   QColor(0xfa, 0xd2, 0xc6), QColor(0xf4, 0xc2, 0xc2)};
    // The first character picks the family: "2-" gives 2 and so index 1. The clamp keeps other
    // characters inside the array, and an empty grade counts as 6.
    const int family = std::clamp(grade.empty() ? 6 : grade[0] - '0', 1, 6);
    const QColor c = families[static_cast<size_t>(family - 1)];
    return alternate ? c.darker(106) : c;
}

// Seconds of LoggedRun::Seconds as a date and time (the logged local time, taken as UTC).
QDateTime TimeOf(int64_t seconds) {
    // Read as UTC, each day has exactly 86400 seconds, which the pixelsPerDay arithmetic needs.
    // Ticks must be built with Qt::UTC as well, or they would shift against the runs.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

struct Tick {
    int64_t Seconds = 0;
    QString Label;
    bool WithYear = false;
};

// Month starts for a long span, every step-th month with step 1, 2, 3, 6 or 12 so that each label
// has room and every January is one of them; the first tick and every January carry the year
// ("Jan 2026"). Days for a short span, every step-th day.
std::vector<Tick> TimeTicks(int64_t from, int64_t to, double pixelsPerDay, const QFontMetrics& fm) {
    std::vector<Tick> ticks;
    const QDate first = TimeOf(from).date();
    const QDate last = TimeOf(to).date();
    if (to - from > int64_t{62} * 86400) {
        // Each month is measured with a year, although only some labels carry one, so that the
        // step leaves room for the longest label.
        int widest = 0;
        for (const char* month : kMonths) {
            widest =
                std::max(widest, fm.horizontalAdvance(QString::fromUtf8(month) + QStringLiteral(" 2026")));
        }
        widest += 8;
        int step = 12;
        for (const int s : {1, 2, 3, 6, 12}) {
            step = s;
            // 28 days is the shortest month, so the spacing is never overrated. At 1.6 pixels a
            // day and a widest label of 60, step 1 gives 44.8 and fails, step 2 gives 89.6 and is
            // taken. If nothing fits, 12 remains.
            if (pixelsPerDay * 28 * s >= widest) {
                break;
            }
        }
        QDate month(first.year(), first.month(), 1);
        // Finds the first month start that is not before the first run and lies on the step's grid
        // counted from January: step 3 allows January, April, July and October.
        while (QDateTime(month, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() < from ||
               (month.month() - 1) % step != 0) {
            month = month.addMonths(1);
        }
        for (; month <= last; month = month.addMonths(step)) {
            QString label = QString::fromUtf8(kMonths[static_cast<size_t>(month.month() - 1)]);
            const bool withYear = ticks.empty() || month.month() == 1;
            if (withYear) {
                label += u' ' + QString::number(month.year());
            }
            ticks.push_back({QDateTime(month, QTime(0, 0), Qt::UTC).toSecsSinceEpoch(), label, withYear});
        }
        return ticks;
    }
    int step = 1;
    // Takes the first step that puts ticks at least 44 pixels apart, else 28. At 20 pixels a day,
    // steps 1 and 2 give 20 and 40, so 7 with 140 is taken.
    for (const int s : {1, 2, 7, 14, 28}) {
        step = s;
        if (pixelsPerDay * s >= 44) {
            break;
        }
    }
    // If the first run is after midnight, its own day's tick would fall left of the plot, so the
    // ticks begin on the next day. Runs within one such day get no tick at all.
    QDate day = TimeOf(from).time() == QTime(0, 0) ? first : first.addDays(1);
    for (; day <= last; day = day.addDays(step)) {
        ticks.push_back({QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch(),
                         day.toString(QStringLiteral("dd.MM."))});
    }
    return ticks;
}

} // namespace

ProgressChart::ProgressChart(QWidget* parent) : QWidget(parent), bands_(GradeBands()) {
    setObjectName(QStringLiteral("progressChart"));
    // Qt then does not clear the widget before painting, so Paint must fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 120);
}

void ProgressChart::SetData(ProgressChartData data) {
    data_ = std::move(data);
    update();
}

QRect ProgressChart::PlotArea() const {
    return PlotAreaIn(rect());
}

QRect ProgressChart::PlotAreaIn(const QRect& rect) const {
    const QFontMetrics fm(font());
    const int left = fm.horizontalAdvance(QStringLiteral("100 %")) + 8;
    const int right = fm.horizontalAdvance(QStringLiteral("2-")) + 10;
    const int top = fm.height() + 10;   // the legend
    const int bottom = fm.height() + 8; // the dates
    return rect.adjusted(left, top, -right, -bottom);
}

double ProgressChart::YFor(const QRect& plot, double share) const {
    // 100 % falls on the top row and 0 % on the bottom row, hence height minus 1. With top 20 and
    // height 201, a share of 75 gives 20 + 0.25 * 200 = 70.
    return plot.top() + (1.0 - share / 100.0) * (plot.height() - 1);
}

QPointF ProgressChart::PositionIn(const QRect& plot, size_t index) const {
    const std::vector<ProgressPoint>& points = data_.Points;
    // Needs at least one point, as front and back of an empty vector are undefined.
    const int64_t first = points.front().Run.Seconds();
    const int64_t last = points.back().Run.Seconds();
    // A single point in time stands in the middle.
    const double x = last == first ? 0.5
                                   : static_cast<double>(points[index].Run.Seconds() - first) /
                                         static_cast<double>(last - first);
    return {plot.left() + x * (plot.width() - 1), YFor(plot, points[index].Run.Share)};
}

std::optional<size_t> ProgressChart::PointAt(const QPoint& pos) const {
    std::optional<size_t> nearest;
    // One more than the squared distance, so that with the strict comparison a point exactly 7
    // pixels away (49 < 50) still counts. Of two equally near points the earlier is kept.
    double best = kHoverDistance * kHoverDistance + 1;
    const QRect plot = PlotArea();
    for (size_t i = 0; i < data_.Points.size(); ++i) {
        const QPointF d = PositionIn(plot, i) - QPointF(pos);
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

QString ProgressChart::HoverText(const QPoint& pos) const {
    const std::optional<size_t> i = PointAt(pos);
    return i ? QString::fromStdString(PointText(data_.Points[*i].Run)) : QString();
}

std::vector<ProgressChart::PlacedTick> ProgressChart::TimeAxis(const QRect& plot,
                                                               const QFontMetrics& fm) const {
    std::vector<PlacedTick> placed;
    const std::vector<ProgressPoint>& points = data_.Points;
    // Without a span of time perSecond would divide by zero; the empty result makes PaintDates
    // write the day instead.
    if (points.empty() || points.back().Run.Seconds() <= points.front().Run.Seconds()) {
        return placed;
    }
    const int64_t first = points.front().Run.Seconds();
    const int64_t last = points.back().Run.Seconds();
    const double perSecond = (plot.width() - 1) / static_cast<double>(last - first);
    // Repeats the right margin of PlotAreaIn, so this is the chart's own right edge; the two must
    // change together.
    const int rightEdge = plot.right() + fm.horizontalAdvance(QStringLiteral("2-")) + 10;
    // Each of these ticks has its LabelLeft set, which collides relies on when it dereferences the
    // last one.
    std::vector<size_t> labelled; // indices into placed, left to right
    for (const Tick& tick : TimeTicks(first, last, perSecond * 86400, fm)) {
        PlacedTick out{plot.left() + static_cast<double>(tick.Seconds - first) * perSecond,
                       tick.Label,
                       tick.WithYear,
                       {}};
        const int width = fm.horizontalAdvance(tick.Label);
        const double left = std::min(out.X - 2, static_cast<double>(rightEdge - width));
        // Labels need a gap of 6 pixels: after one that starts at 100 and is 40 wide, the next
        // must start at 146 or later. Call only while labelled is not empty.
        const auto collides = [&] {
            const PlacedTick& previous = placed[labelled.back()];
            return left < *previous.LabelLeft + fm.horizontalAdvance(previous.Label) + 6;
        };
        // Squeezed against the right edge, a label with its year wins over months without one.
        while (tick.WithYear && !labelled.empty() && collides() && !placed[labelled.back()].WithYear) {
            // The loser stays in placed, so its line is still drawn, only without a date.
            placed[labelled.back()].LabelLeft.reset();
            labelled.pop_back();
        }
        if (labelled.empty() || !collides()) {
            out.LabelLeft = left;
            labelled.push_back(placed.size());
        }
        placed.push_back(out);
    }
    return placed;
}

QStringList ProgressChart::TimeAxisLabels() const {
    QStringList labels;
    for (const PlacedTick& tick : TimeAxis(PlotArea(), QFontMetrics(font()))) {
        if (tick.LabelLeft) {
            labels << tick.Label;
        }
    }
    return labels;
}

bool ProgressChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = HoverText(help->pos());
        if (text.isEmpty()) {
            // Removes a tip still showing for a point that the pointer has left.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void ProgressChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, rect());
}

void ProgressChart::Paint(QPainter& painter, const QRect& rect) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(rect, Qt::white);
    const QRect plot = PlotAreaIn(rect);
    if (plot.width() < 10 || plot.height() < 10) {
        painter.restore();
        return;
    }
    // The bands fill the plot and would cover anything drawn there before them, so they come
    // first; the runs come last to lie on top.
    PaintBands(painter, rect, plot);
    PaintShareAxis(painter, rect, plot);
    PaintLegend(painter, rect, plot);
    if (data_.Points.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("Keine Läufe"));
    } else {
        PaintDates(painter, plot);
        PaintRuns(painter, plot);
    }
    painter.restore();
}

// The grade bands, each labelled at the right. Where labels would run into each other, the whole
// grades win, then "1+" (standing above the top line, as its band is the line itself).
void ProgressChart::PaintBands(QPainter& painter, const QRect& rect, const QRect& plot) const {
    const QFontMetrics fm(font());
    std::vector<QRectF> labels(bands_.size());
    for (size_t i = 0; i < bands_.size(); ++i) {
        const GradeBand& band = bands_[i];
        // Adding 1 closes the gap between whole percentages: a band from 50 to 66 is filled up to
        // the line of 67. The band from 0 goes one pixel further down, as QRect::bottom is the
        // last row inside the plot. For the band from 100 top and bottom coincide, so the minimum
        // of 2 gives it a height.
        const double top = YFor(plot, std::min(band.To + 1, 100));
        const double bottom = band.From == 0 ? plot.bottom() + 1.0 : YFor(plot, band.From);
        const QRectF area(plot.left(), top, plot.width(), std::max(bottom - top, 2.0));
        painter.fillRect(area, BandColor(band.Grade, i % 2 == 1));
        const double middle =
            band.From == 100 ? top - fm.height() / 2.0 + 1 : (area.top() + area.bottom()) / 2;
        labels[i] = QRectF(plot.right() + 6, middle - fm.height() / 2.0, rect.right() - plot.right() - 6,
                           fm.height());
    }
    std::vector<size_t> order(bands_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Rank 0 is a grade of one character, 1 the band from 100, 2 the rest. Labels are placed in
    // this order, and one that hits a label already placed is left out.
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const auto rank = [this](size_t i) {
            return bands_[i].Grade.size() == 1 ? 0 : bands_[i].From == 100 ? 1 : 2;
        };
        return rank(a) < rank(b);
    });
    std::vector<QRectF> placed;
    painter.setPen(Qt::black);
    for (const size_t i : order) {
        // Labels may overlap by up to 2 pixels: with a height of 16, two labels 14 apart shrink to
        // 1 to 15 and 15 to 29, which only touch.
        const QRectF label = labels[i].adjusted(0, 1, 0, -1);
        if (std::none_of(placed.begin(), placed.end(),
                         [&label](const QRectF& p) { return p.intersects(label); })) {
            painter.drawText(labels[i], Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(bands_[i].Grade));
            placed.push_back(label);
        }
    }
}

void ProgressChart::PaintShareAxis(QPainter& painter, const QRect& rect, const QRect& plot) const {
    const QFontMetrics fm(font());
    painter.setPen(kFrameColor);
    for (const int share : {0, 25, 50, 75, 100}) {
        const double y = YFor(plot, share);
        painter.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
        painter.drawText(
            QRectF(rect.left(), y - fm.height() / 2.0, plot.left() - rect.left() - 6, fm.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(share) + QStringLiteral(" %"));
    }
    // drawRect also fills with the current brush, so this must run before PaintLegend sets one;
    // otherwise the frame would cover the bands.
    painter.drawRect(QRectF(plot).adjusted(-0.5, -0.5, 0.5, 0.5));
}

// The legend above the plot.
void ProgressChart::PaintLegend(QPainter& painter, const QRect& rect, const QRect& plot) const {
    const QFontMetrics fm(font());
    const int legendY = rect.top() + 4 + fm.ascent();
    int x = plot.left();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPointColor);
    painter.drawEllipse(QPointF(x + kPointRadius, legendY - fm.ascent() / 2.0 + 1), kPointRadius,
                        kPointRadius);
    x += 2 * kPointRadius + 4;
    painter.setPen(Qt::black);
    const QString runLabel = QStringLiteral("ein Lauf");
    painter.drawText(x, legendY, runLabel);
    x += fm.horizontalAdvance(runLabel) + 16;
    painter.setPen(QPen(kAverageColor, 2));
    painter.drawLine(QPointF(x, legendY - fm.ascent() / 2.0 + 1),
                     QPointF(x + 18, legendY - fm.ascent() / 2.0 + 1));
    x += 22;
    painter.setPen(Qt::black);
    painter.drawText(x, legendY, QStringLiteral("Mittel der letzten %1 Läufe").arg(kMovingAverageRuns));
    // Switched off again so that the dotted date lines are drawn without smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// The dates below the plot.
void ProgressChart::PaintDates(QPainter& painter, const QRect& plot) const {
    const QFontMetrics fm(font());
    const std::vector<PlacedTick> ticks = TimeAxis(plot, fm);
    if (!ticks.empty()) {
        for (const PlacedTick& tick : ticks) {
            painter.setPen(QPen(kFrameColor, 1, Qt::DotLine));
            painter.drawLine(QPointF(tick.X, plot.top()), QPointF(tick.X, plot.bottom()));
            if (tick.LabelLeft) {
                painter.setPen(Qt::black);
                painter.drawText(QPointF(*tick.LabelLeft, plot.bottom() + 4 + fm.ascent()), tick.Label);
            }
        }
    } else { // all runs on one day: no midnight to mark, the day itself below the plot
        // There is a front here, as Paint calls this only with at least one run.
        const QString day = QString::fromStdString(DateText(data_.Points.front().Run));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left(), plot.bottom() + 4, plot.width(), fm.height()), Qt::AlignHCenter,
                         day);
    }
}

// The moving average, then the points on top.
void ProgressChart::PaintRuns(QPainter& painter, const QRect& plot) const {
    const std::vector<ProgressPoint>& points = data_.Points;
    painter.setRenderHint(QPainter::Antialiasing);
    if (points.size() > 1) {
        QPainterPath path;
        for (size_t i = 0; i < points.size(); ++i) {
            const QPointF p(PositionIn(plot, i).x(), YFor(plot, points[i].MovingAverage));
            if (i == 0) {
                path.moveTo(p);
            } else {
                path.lineTo(p);
            }
        }
        painter.setPen(QPen(kAverageColor, 2));
        // Without this the path would be filled as an area with the brush left by PaintLegend.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    // The white outline keeps overlapping points apart; the later run lies on top.
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(kPointColor);
    for (size_t i = 0; i < points.size(); ++i) {
        painter.drawEllipse(PositionIn(plot, i), kPointRadius, kPointRadius);
    }
}

} // namespace kommaflink
