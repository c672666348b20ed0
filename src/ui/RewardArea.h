#pragma once
// The reward animation in the answer area: the two pictures of the Session's reward row, drawn in
// turn by the area's own frame timer on what the frames before left, sixteen frames in all.

#include "ui/Canvas.h"

#include <QImage>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace kommaflink {

class RewardArea : public Canvas {
public:
    explicit RewardArea(QWidget* parent = nullptr);

    // Loads the row's pictures and draws the first frame at once; the timer draws the others.
    void Start(int32_t row);
    // Stops between two frames; what is drawn stays.
    void Stop() { timer_.stop(); }
    bool Playing() const { return timer_.isActive(); }
    // One frame; after the last one the area is silver and hidden, and Finished runs.
    void ShowNextFrame();
    std::function<void()> Finished;

    // The animation's state, for the tests.
    int32_t FramesDrawn() const { return frame_; }
    void RestartFrames() { frame_ = 0; }
    int32_t StepX() const { return stepX_; }
    int32_t StepY() const { return stepY_; }
    int32_t ExtraDelay() const { return extraDelay_; }
    const QImage& Picture(int number) const { return number == 1 ? picture1_ : picture2_; }
    QTimer* Timer() { return &timer_; }

private:
    QTimer timer_;
    QImage picture1_;
    QImage picture2_;
    int32_t stepX_ = 0;
    int32_t stepY_ = 0;
    int32_t extraDelay_ = 0;
    int32_t frame_ = 0;
};

} // namespace kommaflink
