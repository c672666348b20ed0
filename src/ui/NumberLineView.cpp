/*
 * Shows a number-line task in one of two modes chosen by SetRun. In a reading run the arrow marks
 * the target and an answer field is placed; in a pointing run both are left out, and the keys move
 * a marker whose confirmed tick is returned as a point on the canvas. Show stores the task's
 * picture, and the later drawing and key handling work from it, so SetRun and Show have to come
 * first.
 */
#include "ui/NumberLineView.h"

#include "core/exercise/NumberLine.h"
#include "core/exercise/TaskTexts.h"
#include "ui/Canvas.h"
#include "ui/ExerciseWindowParts.h"
#include "ui/NumberLinePainter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <array>

namespace kommaflink {

using namespace exercisewindow;

namespace {

// Must match the ten small steps between two labels in PaintNumberLine.
constexpr int SmallStepsPerLabel = 10;
constexpr int LastTick = 107; // the line has 108 small ticks

} // namespace

void NumberLineView::SetRun(bool pointing, double scale) {
    pointing_ = pointing;
    scale_ = scale;
}

void NumberLineView::Show(const Task& task) {
    // The task must hold number-line data; std::get throws for other content.
    picture_ = std::get<NumberLineData>(task.Content).Picture;
    c_.Picture->Paint([](QPainter& painter) { ClearArrowBand(painter); });
    c_.Left->setFont(ReadingFont(QFont(QStringLiteral("Comic Sans MS")), 12));
    c_.Left->move(8, 30);
    SetLabel(c_.Left, ToQt(DisplayTexts(task).Question));
    c_.Right->move(c_.Right->x(), 0);
    c_.Right->hide();
    c_.Right->clear();
    Draw();
    if (!pointing_) {
        // A text 80 pixels wide gives a field of 136 + 30 = 166, centred in the group.
        const int width = int(1.7 * TextWidth(WindowFont(), ToQt(CorrectAnswerText(task)))) + 30;
        PlaceAnswerField((c_.Group->width() - width) / 2, 180, width);
    } else {
        c_.AnswerField->hide();
    }
}

void NumberLineView::Draw() {
    // The arrow is withheld while pointing, since it would show the answer. The marker has to
    // follow the line, whose background fill would cover it.
    c_.Picture->Paint([this](QPainter& painter) { PaintNumberLine(painter, picture_, !pointing_, scale_); });
    DrawMarker();
}

void NumberLineView::DrawArrow(int x) {
    c_.Picture->Paint([this, x](QPainter& painter) { PaintArrow(painter, x, scale_); });
}

void NumberLineView::StartMarker() {
    // No marker is different from a marker on tick 0: Enter does nothing until one is set. This
    // doesn't repaint, so a marker already drawn goes only with the next Draw.
    markerTick_.reset();
    c_.Picture->setFocusPolicy(pointing_ ? Qt::StrongFocus : Qt::NoFocus);
    if (pointing_) {
        c_.Picture->setFocus();
    }
}

NumberLineView::KeyResult NumberLineView::MarkerKey(int key, bool byLabel) {
    // At least 1, as the step is a divisor in the next statement. If 399 pixels remain right of
    // the line's start and the step is 4, tick 99 is the last one reachable, not 107.
    const int step = std::max(1, int(picture_.StepWidth));
    // The last tick that the canvas still shows.
    const int lastTick = std::min(LastTick, (c_.Picture->width() - 1 - NumberLineLeft) / step);
    const int by = byLabel ? SmallStepsPerLabel : 1;
    const int at = markerTick_.value_or(0);
    switch (key) {
    case Qt::Key_Left:
        // The first arrow key, left or right, only places the marker on tick 0; later ones move it
        // and stop at the ends. From 103, ten to the right ends at 107 if that tick is visible.
        markerTick_ = std::max(0, markerTick_ ? at - by : 0);
        break;
    case Qt::Key_Right:
        markerTick_ = std::min(lastTick, markerTick_ ? at + by : 0);
        break;
    case Qt::Key_Home:
        markerTick_ = 0;
        break;
    case Qt::Key_End:
        markerTick_ = lastTick;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!markerTick_) {
            return {true, std::nullopt}; // nothing chosen yet
        }
        return {true, QPoint(NumberLineLeft + *markerTick_ * step, NumberLineClickTop)};
    default:
        return {};
    }
    Draw();
    return {true, std::nullopt};
}

void NumberLineView::DrawMarker() {
    if (!markerTick_ || !pointing_) {
        return;
    }
    // Has to be the same column as the point MarkerKey returns, or the marker would show another
    // place than the one chosen.
    const int x = NumberLineLeft + *markerTick_ * std::max(1, int(picture_.StepWidth));
    c_.Picture->Paint([x](QPainter& painter) {
        // A small blue triangle above the tick and the tick itself drawn thick: unlike the yellow
        // arrow, which marks the right place after a miss.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(NumberLineMarkerBlue));
        const std::array<QPoint, 3> triangle = {QPoint(x - 5, NumberLineMarkerTop),
                                                QPoint(x + 5, NumberLineMarkerTop), QPoint(x, 56)};
        painter.drawPolygon(triangle.data(), int(triangle.size()));
        // Three pixels wide around the tick, from the triangle's tip down to the row above the
        // axis, which stays uncovered.
        painter.fillRect(QRect(x - 1, 56, 3, NumberLineAxisY - 56), QColor(NumberLineMarkerBlue));
    });
}

} // namespace kommaflink
