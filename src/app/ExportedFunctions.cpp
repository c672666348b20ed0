#include "app/ExportedFunctions.h"

#include "core/platform/Clock.h"
#include "core/rewards/AnimationInfo.h"
#include "core/rewards/RewardTable.h"
#include "core/rewards/Stopwatch.h"

#include <QImage>
#include <QString>

namespace {

void LoadBitmap(QImage* target, std::string_view name) {
    if (target == nullptr) {
        return;
    }
    const QString path = QStringLiteral(":/bitmaps/") +
                         QString::fromLatin1(name.data(), qsizetype(name.size())) + QStringLiteral(".bmp");
    if (!target->load(path)) {
        // A missing picture leaves an empty image: the animation then shows nothing.
        *target = QImage();
    }
}

} // namespace

extern "C" {

const char* GetAnimInfo() {
    return kommaflink::AnimInfoText();
}

int32_t stop(int32_t startTick) {
    return kommaflink::stop(startTick);
}

int32_t start() {
    return kommaflink::start();
}

void GetThePicture(QImage** Picture1, QImage** Picture2, int32_t* StepX, int32_t* StepY,
                   int32_t* ExtraDelay) {
    kommaflink::Random& random = kommaflink::ProgramRandom();
    random.Seed(kommaflink::ClockSeed());
    if (ExtraDelay != nullptr) {
        *ExtraDelay = 0;
    }
    const kommaflink::RewardAnimation& row = kommaflink::ChooseRewardAnimation(random);
    if (StepX != nullptr) {
        *StepX = row.StepX;
    }
    if (StepY != nullptr) {
        *StepY = row.StepY;
    }
    if (ExtraDelay != nullptr && row.ExtraDelay != 0) {
        *ExtraDelay = row.ExtraDelay;
    }
    LoadBitmap(Picture1 != nullptr ? *Picture1 : nullptr, row.Picture1);
    LoadBitmap(Picture2 != nullptr ? *Picture2 : nullptr, row.Picture2);
}
}
