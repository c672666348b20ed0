/*
 * Plays a reward animation by drawing one picture per timer tick. Start takes the pictures, steps
 * and delay from a table row and draws frame 0 itself; each timeout then calls ShowNextFrame until
 * RewardAnimationDone ends the run.
 */
#include "ui/RewardArea.h"

#include "core/rewards/RewardTable.h"
#include "ui/RewardPictures.h"

#include <QPainter>

namespace kommaflink {

RewardArea::RewardArea(QWidget* parent) : Canvas(parent), timer_(this) {
    timer_.setObjectName(QStringLiteral("rewardTimer"));
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &RewardArea::ShowNextFrame);
}

void RewardArea::Start(int32_t row) {
    timer_.start();
    const RewardAnimation& animation = RewardAnimations().at(static_cast<size_t>(row));
    LoadRewardPictures(animation, &picture1_, &picture2_);
    stepX_ = animation.StepX;
    stepY_ = animation.StepY;
    extraDelay_ = animation.ExtraDelay;
    timer_.setInterval(extraDelay_ + RewardBaseInterval);
    frame_ = 0;
    ShowNextFrame();
}

void RewardArea::ShowNextFrame() {
    show();
    QImage& canvas = Image();
    const RewardFramePosition pos = RewardFramePlacement(frame_, stepX_, stepY_, height());
    QPainter painter(&canvas);
    painter.drawImage(pos.X, pos.Y, pos.FirstPicture ? picture1_ : picture2_);
    ++frame_;
    // frame_ is already counted up, so the test gets the number of frames drawn, not the index of
    // the last one.
    if (RewardAnimationDone(frame_)) {
        painter.fillRect(canvas.rect(), Silver);
        // Ended before Finished runs, because an image takes only one painter at a time.
        painter.end();
        timer_.stop();
        hide();
        if (Finished) {
            Finished();
        }
    }
    update();
}

} // namespace kommaflink
