#include "ui/CollationRanker.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <numeric>
#include <optional>

namespace kommaflink {

TextRanker SystemCollationRanker() {
    // Without regional settings (the C locale) Qt's keys are raw UTF-16 bytes, neither
    // case-insensitive nor in alphabetical order; ICU's root collation (English) is the neutral one.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    // The formatting may rank from two threads at once, and a QCollator is not for sharing
    // between threads: each thread keeps its own, made again when the locale changes.
    return [locale](const std::vector<std::string_view>& utf8Texts) {
        thread_local std::optional<QCollator> collator;
        if (!collator || collator->locale() != locale) {
            collator.emplace(locale);
            collator->setCaseSensitivity(Qt::CaseInsensitive);
        }
        std::vector<QCollatorSortKey> keys;
        keys.reserve(utf8Texts.size());
        for (const std::string_view text : utf8Texts) {
            keys.push_back(
                collator->sortKey(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
        }
        std::vector<uint32_t> order(utf8Texts.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(),
                  [&keys](uint32_t a, uint32_t b) { return keys[a].compare(keys[b]) < 0; });
        std::vector<uint32_t> rank(utf8Texts.size());
        for (size_t i = 1; i < order.size(); ++i) {
            const bool same = keys[order[i - 1]].compare(keys[order[i]]) == 0;
            rank[order[i]] = rank[order[i - 1]] + (same ? 0 : 1);
        }
        return rank;
    };
}

} // namespace kommaflink
