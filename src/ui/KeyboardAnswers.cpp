#include "ui/ExerciseWindow.h"

#include "core/exercise/generators/Basics.h"
#include "ui/Canvas.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

// Answering without a mouse: the sign keys of the comparison tasks and a marker that the arrow
// keys move along the number line of the pointing tasks.

namespace kommaflink {

namespace {

// Key presses that no child took (the focused button or canvas ignores them) reach the window.
class KeyHook : public QObject {
public:
    KeyHook(QObject* parent, std::function<bool(QKeyEvent*)> onKey)
        : QObject(parent), onKey_(std::move(onKey)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            return onKey_(static_cast<QKeyEvent*>(event));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QKeyEvent*)> onKey_;
};

// The button number of a typed sign; "," and "." stand for "<" and ">" where a keyboard has no "<".
int32_t SignButtonOfText(const QString& text) {
    if (text == QLatin1String("<") || text == QLatin1String(",")) {
        return 1;
    }
    if (text == QLatin1String("=")) {
        return 2;
    }
    if (text == QLatin1String(">") || text == QLatin1String(".")) {
        return 3;
    }
    return 0;
}

constexpr QRgb MarkerBlue = qRgb(0, 0, 160); // 9 : 1 against the silver
constexpr int SmallStepsPerLabel = 10;
constexpr int LastTick = 107; // the line has 108 small ticks

} // namespace

void ExerciseWindow::PrepareKeyboardAnswers() {
    installEventFilter(new KeyHook(this, [this](QKeyEvent* event) {
        return event->modifiers().testFlag(Qt::ControlModifier) ||
                       event->modifiers().testFlag(Qt::AltModifier)
                   ? false
                   : ComparisonKey(event) || NumberLineKey(event);
    }));
}

void ExerciseWindow::NameSignButton(QPushButton* button, int32_t number) {
    static const std::array<QString, 3> names = {QStringLiteral("kleiner als"), QStringLiteral("gleich"),
                                                 QStringLiteral("größer als")};
    button->setAccessibleName(names.at(static_cast<size_t>(number - 1)));
}

void ExerciseWindow::FocusSignButtons() {
    QWidget* focused = focusWidget();
    for (int32_t i = 1; i <= session_.AnswerButtonCount(); ++i) {
        if (focused == ComparisonButton(i)) {
            return; // the child has chosen a button; keep it
        }
    }
    if (QWidget* first = ComparisonButton(1)) {
        first->setFocus();
    }
}

bool ExerciseWindow::ComparisonKey(QKeyEvent* event) {
    if (LayoutOf(state_.Kind) != TaskLayout::Comparison || session_.Ended() ||
        ComparisonButton(1) == nullptr || !ComparisonButton(1)->isVisible()) {
        return false;
    }
    const int32_t number = SignButtonOfText(event->text());
    if (number == 0) {
        return false;
    }
    AnswerWithComparisonButton(number);
    return true;
}

// The answer of a click and of the marker's Enter alike.
bool ExerciseWindow::AnswerOnNumberLine(int x, int y) {
    const NumberLineClickResult result = NumberLineClick(state_.CurrentTask, session_.TaskSolved(), x, y);
    if (result.SetsAnswerBox) {
        SetClickAnswer(ToQt(result.AnswerBoxText));
    }
    if (result.Evaluate) {
        ShowOutcome(session_.AnswerClick(result.Hit));
    }
    return result.Hit;
}

void ExerciseWindow::StartNumberLineMarker() {
    markerTick_.reset();
    const bool pointing = LayoutOf(state_.Kind) == TaskLayout::NumberLineClick;
    taskCanvas->setFocusPolicy(pointing ? Qt::StrongFocus : Qt::NoFocus);
    if (pointing) {
        taskCanvas->setFocus();
    }
}

bool ExerciseWindow::NumberLineKey(QKeyEvent* event) {
    if (LayoutOf(state_.Kind) != TaskLayout::NumberLineClick || session_.Ended() || !taskCanvas->hasFocus()) {
        return false;
    }
    const NumberLinePicture& line = std::get<NumberLineData>(state_.CurrentTask.Content).Picture;
    const int step = std::max(1, int(line.StepWidth));
    // The last tick that the canvas still shows.
    const int lastTick = std::min(LastTick, (taskCanvas->width() - 1 - NumberLineLeft) / step);
    const int by = event->modifiers().testFlag(Qt::ShiftModifier) ? SmallStepsPerLabel : 1;
    const int at = markerTick_.value_or(0);
    switch (event->key()) {
    case Qt::Key_Left:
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
            return true; // nothing chosen yet
        }
        AnswerOnNumberLine(NumberLineLeft + *markerTick_ * step, NumberLineClickTop);
        return true;
    default:
        return false;
    }
    DrawNumberLine();
    return true;
}

void ExerciseWindow::DrawNumberLineMarker() {
    if (!markerTick_ || LayoutOf(state_.Kind) != TaskLayout::NumberLineClick) {
        return;
    }
    const int x =
        NumberLineLeft +
        *markerTick_ *
            std::max(1, int(std::get<NumberLineData>(state_.CurrentTask.Content).Picture.StepWidth));
    taskCanvas->Paint([x](QPainter& painter) {
        // A small blue triangle above the tick and the tick itself drawn thick: unlike the yellow
        // arrow, which marks the right place after a miss.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(MarkerBlue));
        const std::array<QPoint, 3> triangle = {QPoint(x - 5, 50), QPoint(x + 5, 50), QPoint(x, 56)};
        painter.drawPolygon(triangle.data(), int(triangle.size()));
        painter.fillRect(QRect(x - 1, 56, 3, NumberLineAxisY - 56), QColor(MarkerBlue));
    });
}

} // namespace kommaflink
