/*
 * Joins a title and a level word into a run's caption and splits a stored column back into them.
 * Both directions use the same two literals, so changing either makes columns stored earlier
 * unsplittable.
 */
#include "core/resultlog/RunCaption.h"

namespace kommaflink {

namespace {

constexpr std::string_view LevelStart = " - gestartet im ";
constexpr std::string_view LevelEnd = "-Level";

} // namespace

std::string RunCaption(std::string_view title, std::string_view levelWord) {
    std::string caption(title);
    caption += '\r';
    caption += LevelStart;
    caption += levelWord;
    caption += LevelEnd;
    return caption;
}

std::optional<RunCaptionParts> SplitRunCaption(std::string_view column) {
    // Searching from the right keeps a title whole even if it contains the start text itself.
    const size_t start = column.rfind(LevelStart);
    // Requires at least one character of level word: the bare 22 characters " - gestartet im
    // -Level" are refused.
    if (start == std::string_view::npos || !column.ends_with(LevelEnd) ||
        column.size() <= start + LevelStart.size() + LevelEnd.size()) {
        return std::nullopt;
    }
    const size_t from = start + LevelStart.size();
    // Both parts are views into column, so its text must outlive them.
    return RunCaptionParts{column.substr(0, start),
                           column.substr(from, column.size() - LevelEnd.size() - from)};
}

std::string LevelOfCaptionWord(std::string_view levelWord) {
    if (levelWord == "Fortgeschrittenen") {
        return "Fortgeschrittener";
    }
    if (levelWord == "Experten") {
        return "Experte";
    }
    return std::string(levelWord);
}

} // namespace kommaflink
