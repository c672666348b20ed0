#include "ui/CollationRanker.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <numeric>
#include <optional>

namespace kommaflink {

namespace {

bool DigitOrBlank(char c) {
    return c == ' ' || (c >= '0' && c <= '9');
}

// True when the texts have one length and differ only where each has a digit or a blank: the
// fixed columns of the lines of one group and day (times, counts, think times). The collation
// puts those in byte order — it weighs the blank before the digits and the digits by value at its
// first level, and equal characters elsewhere weigh the same — so no collation key is needed.
bool DifferOnlyInDigitsAndBlanks(const std::vector<std::string_view>& texts) {
    if (texts.empty()) {
        return true;
    }
    const std::string_view first = texts.front();
    for (const std::string_view text : texts) {
        if (text.size() != first.size()) {
            return false;
        }
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != first[i] && !(DigitOrBlank(text[i]) && DigitOrBlank(first[i]))) {
                return false;
            }
        }
    }
    return true;
}

// Ranks by the texts' bytes, equal texts alike.
std::vector<uint32_t> RankByBytes(const std::vector<std::string_view>& texts) {
    std::vector<uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&texts](uint32_t a, uint32_t b) { return texts[a] < texts[b]; });
    std::vector<uint32_t> rank(texts.size());
    for (size_t i = 1; i < order.size(); ++i) {
        rank[order[i]] = rank[order[i - 1]] + (texts[order[i - 1]] == texts[order[i]] ? 0 : 1);
    }
    return rank;
}

} // namespace

TextRanker SystemCollationRanker() {
    // Without regional settings (the C locale) Qt's keys are raw UTF-16 bytes, neither
    // case-insensitive nor in alphabetical order; ICU's root collation (English) is the neutral one.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    // The formatting may rank from two threads at once, and a QCollator is not for sharing
    // between threads: each thread keeps its own, made again when the locale changes.
    return [locale](const std::vector<std::string_view>& utf8Texts) {
        if (DifferOnlyInDigitsAndBlanks(utf8Texts)) {
            return RankByBytes(utf8Texts);
        }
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
