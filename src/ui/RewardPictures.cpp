#include "ui/RewardPictures.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <mutex>

namespace kommaflink {

namespace {

// Each bitmap is decoded once; the images handed out share its pixels until a caller writes to
// its copy. The exported reward function may be called from any thread, hence the lock.
QImage CachedBitmap(std::string_view name) {
    static std::mutex lock;
    static QHash<QString, QImage> decoded;
    const QString key = QString::fromLatin1(name.data(), qsizetype(name.size()));
    const std::lock_guard<std::mutex> guard(lock);
    auto it = decoded.constFind(key);
    if (it == decoded.constEnd()) {
        it = decoded.insert(key, QImage(QStringLiteral(":/bitmaps/") + key + QStringLiteral(".bmp")));
    }
    return it.value();
}

void LoadBitmap(QImage* target, std::string_view name) {
    if (target != nullptr) {
        *target = CachedBitmap(name);
    }
}

} // namespace

void LoadRewardPictures(const RewardAnimation& row, QImage* first, QImage* second) {
    LoadBitmap(first, row.Picture1);
    LoadBitmap(second, row.Picture2);
}

} // namespace kommaflink
