#include "ui/PraiseFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>

namespace kommaflink {

namespace {

const QStringList& LatinFamilies() {
    static const QStringList families = [] {
        QStringList latin;
        const QStringList all = QFontDatabase::families(QFontDatabase::Latin);
        for (const QString& family : all) {
            if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) {
                latin.append(family);
            }
        }
        return latin;
    }();
    return families;
}

bool ShowsEveryCharacter(const QString& family, const QString& word) {
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    for (const char32_t c : word.toUcs4()) {
        if (c != U' ' && !metrics.inFontUcs4(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

const QStringList& FamiliesShowing(const QString& word) {
    static QHash<QString, QStringList> byWord;
    auto it = byWord.find(word);
    if (it == byWord.end()) {
        QStringList showing;
        for (const QString& family : LatinFamilies()) {
            if (ShowsEveryCharacter(family, word)) {
                showing.append(family);
            }
        }
        it = byWord.insert(word, showing);
    }
    return it.value();
}

} // namespace kommaflink
