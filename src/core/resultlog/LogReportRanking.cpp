// The log report's stand-in ranking without locale, for the core's tests and benchmarks.

#include "core/resultlog/LogReport.h"

#include <algorithm>
#include <numeric>

namespace kommaflink {

namespace {

// Folds A-Z onto a-z and leaves every other byte as it is; whatever the process's locale.
constexpr int Folded(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b;
}

int CompareFolded(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int x = Folded(a[i]);
        const int y = Folded(b[i]);
        if (x != y) {
            return x - y;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

std::vector<uint32_t> RankByFoldedBytes(const std::vector<std::string_view>& utf8Texts) {
    std::vector<uint32_t> order(utf8Texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return CompareFolded(utf8Texts[a], utf8Texts[b]) < 0; });
    std::vector<uint32_t> rank(utf8Texts.size());
    for (size_t i = 1; i < order.size(); ++i) {
        const bool same = CompareFolded(utf8Texts[order[i - 1]], utf8Texts[order[i]]) == 0;
        rank[order[i]] = rank[order[i - 1]] + (same ? 0 : 1);
    }
    return rank;
}

} // namespace kommaflink
