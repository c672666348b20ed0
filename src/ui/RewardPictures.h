#pragma once
// The two bitmaps of a reward animation, loaded from the program's resources by name.

#include "core/rewards/RewardTable.h"

class QImage;

namespace kommaflink {

// Loads the row's pictures into the given images (null pointers are skipped). A picture that
// cannot be loaded leaves an empty image, and the animation then shows nothing.
void LoadRewardPictures(const RewardAnimation& row, QImage* first, QImage* second);

} // namespace kommaflink
