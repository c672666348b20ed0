#pragma once
// The log viewer's chart of one exercise: one point per run (x the time of the run, y the share of
// right answers), the grade bands behind them with their labels, and the moving average as a
// line. Hovering a point shows its date, counts and grade.

#include "core/resultlog/LogProgress.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

namespace kommaflink {

class ProgressChart : public QWidget {
    Q_OBJECT

public:
    explicit ProgressChart(QWidget* parent = nullptr);

    void SetData(ProgressChartData data);
    const ProgressChartData& Data() const { return data_; }

    // The rectangle of 0 to 100 % (bottom to top) and of the first to the last run (left to right).
    QRect PlotArea() const;
    // The text of the point under pos (within a few pixels), empty when there is none.
    QString HoverText(const QPoint& pos) const;
    // The dates written below the plot at the present size, left to right.
    QStringList TimeAxisLabels() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct PlacedTick {
        double X = 0;
        QString Label;
        bool WithYear = false;
        std::optional<double> LabelLeft; // where its label starts; none when it has no room
    };
    std::vector<PlacedTick> TimeAxis(const QRect& plot, const QFontMetrics& fm) const;
    void Paint(QPainter& painter, const QRect& rect) const;
    // The parts of Paint, in their order; rect is the whole chart, plot the area of the points.
    void PaintBands(QPainter& painter, const QRect& rect, const QRect& plot) const;
    void PaintShareAxis(QPainter& painter, const QRect& rect, const QRect& plot) const;
    void PaintLegend(QPainter& painter, const QRect& rect, const QRect& plot) const;
    void PaintDates(QPainter& painter, const QRect& plot) const;
    void PaintRuns(QPainter& painter, const QRect& plot) const;
    QRect PlotAreaIn(const QRect& rect) const;
    QPointF PositionIn(const QRect& plot, size_t index) const;
    double YFor(const QRect& plot, double share) const;
    std::optional<size_t> PointAt(const QPoint& pos) const;

    ProgressChartData data_;
    std::vector<GradeBand> bands_;
};

} // namespace kommaflink
