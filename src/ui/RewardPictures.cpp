#include "ui/RewardPictures.h"

#include <QImage>
#include <QString>

namespace kommaflink {

namespace {

void LoadBitmap(QImage* target, std::string_view name) {
    if (target == nullptr) {
        return;
    }
    const QString path = QStringLiteral(":/bitmaps/") +
                         QString::fromLatin1(name.data(), qsizetype(name.size())) + QStringLiteral(".bmp");
    if (!target->load(path)) {
        *target = QImage();
    }
}

} // namespace

void LoadRewardPictures(const RewardAnimation& row, QImage* first, QImage* second) {
    LoadBitmap(first, row.Picture1);
    LoadBitmap(second, row.Picture2);
}

} // namespace kommaflink
