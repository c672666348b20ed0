#include "ui/ExerciseWindow.h"

#include "core/rewards/RewardTable.h"
#include "ui/Canvas.h"
#include "ui/RewardPictures.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

// The reward animation in the answer area: the two pictures of the Session's reward row, drawn
// in turn by the frame timer.

namespace kommaflink {

void ExerciseWindow::StartRewardAnimation(int32_t row) {
    rewardTimer->start();
    const RewardAnimation& animation = RewardAnimations().at(static_cast<size_t>(row));
    LoadRewardPictures(animation, rewardPicture1_.get(), rewardPicture2_.get());
    state_.RewardStepX = animation.StepX;
    state_.RewardStepY = animation.StepY;
    state_.RewardDelay = animation.ExtraDelay;
    rewardTimer->setInterval(state_.RewardDelay + RewardBaseInterval);
    state_.RewardFrame = 0;
    ShowNextRewardFrame();
}

// ---- Reward animation ---------------------------------------------------------------------------

void ExerciseWindow::ShowNextRewardFrame() {
    rewardCanvas->show();
    QImage& canvas = rewardCanvas->Image();
    const RewardFramePosition pos = RewardFramePlacement(state_.RewardFrame, state_.RewardStepX,
                                                         state_.RewardStepY, rewardCanvas->height());
    const QImage& picture = pos.FirstPicture ? *rewardPicture1_ : *rewardPicture2_;
    QPainter painter(&canvas);
    painter.drawImage(pos.X, pos.Y, picture);
    ++state_.RewardFrame;
    if (RewardAnimationDone(state_.RewardFrame)) {
        painter.fillRect(canvas.rect(), Silver);
        painter.end();
        rewardTimer->stop();
        rewardCanvas->hide();
        feedbackLabel->hide();
    }
    rewardCanvas->update();
}

} // namespace kommaflink
