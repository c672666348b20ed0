#include "log/LogView.h"

#include "log/Cp1252.h"
#include "log/LogLine.h"
#include "log/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace kommaflink {

namespace {

// Columns 1-52 of a log line are fixed; the exercise and level follow.
constexpr size_t kFixedColumns = 52;

bool IsUnshowable(unsigned char b) {
    return b < 32 || b == 127 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

std::string_view ExerciseOf(std::string_view line) {
    return line.size() > kFixedColumns ? line.substr(kFixedColumns) : std::string_view();
}

// Equal in the first W characters once both are padded with blanks to W.
bool SameGroup(std::string_view a, std::string_view b) {
    if (a.size() > b.size()) {
        std::swap(a, b);
    }
    if (b.substr(0, a.size()) != a) {
        return false;
    }
    return b.find_first_not_of(' ', a.size()) == std::string_view::npos;
}

// Characters [pos, pos + len) counted from 1, as far as the text has them.
std::string_view Columns(std::string_view s, size_t pos, size_t len) {
    if (pos - 1 >= s.size()) {
        return {};
    }
    return s.substr(pos - 1, len);
}

// Year, month and day, two characters each (blanks where the line is too short), and a blank.
std::string DateKey(std::string_view line) {
    std::string key;
    for (const size_t pos : {size_t{7}, size_t{4}, size_t{1}}) {
        std::string part(Columns(line, pos, 2));
        part.resize(2, ' ');
        key += part;
    }
    key += ' ';
    return key;
}

// The shown form of a log line: without the time of day, with " Note: " and the grade after
// the per-cent sign.
std::string ShownLine(std::string_view line) {
    std::string s(line);
    if (s.size() >= 10) {
        s.erase(9, 8);
    }
    if (s.size() > 2) {
        const std::string grade = GradeFor(Columns(s, 29, 3));
        s.insert(std::min<size_t>(32, s.size()), " Note: " + grade);
    }
    return Windows1252ToUtf8(s);
}

void FoldCase(std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b >= 'A' && b <= 'Z') {
            s[i] = static_cast<char>(b + 32);
        } else if (b == 0xC3 && i + 1 < s.size()) {
            // U+00C0..U+00DE are encoded C3 80..C3 9E; U+00D7 (the multiplication sign) is no letter.
            const auto next = static_cast<unsigned char>(s[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                s[i + 1] = static_cast<char>(next + 32);
            }
            ++i;
        }
    }
}

} // namespace

void CaseInsensitiveOrder::Add(std::string_view utf8Entry) {
    std::string key(utf8Entry);
    FoldCase(key);
    keys_.push_back(std::move(key));
}

int CaseInsensitiveOrder::Compare(size_t a, size_t b) const {
    return keys_[a].compare(keys_[b]);
}

std::vector<std::string> UnscrambleLogLines(std::string_view raw) {
    std::vector<std::string> lines;
    for (const std::string_view scrambled : SplitLines(raw)) {
        if (scrambled.empty()) {
            continue;
        }
        std::string line = ScrambleText(scrambled);
        for (char& c : line) {
            if (IsUnshowable(static_cast<unsigned char>(c))) {
                c = '?';
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> FormatLogView(std::string_view raw, EntryOrder& order) {
    const std::vector<std::string> lines = UnscrambleLogLines(raw);
    size_t longest = 0;
    for (const std::string& line : lines) {
        longest = std::max(longest, line.size());
    }
    // Width of the exercise column; a log of only short lines has none.
    const size_t w = longest > kFixedColumns ? longest - kFixedColumns : 0;

    order.Clear();
    std::string entry;
    for (const std::string& line : lines) {
        const std::string_view exercise = ExerciseOf(line);
        entry.assign(exercise);
        entry.append(w - exercise.size(), ' ');
        entry += DateKey(line);
        entry += line;
        order.Add(Windows1252ToUtf8(entry));
    }

    std::vector<uint32_t> index(lines.size());
    std::iota(index.begin(), index.end(), 0u);
    // Stable, so that of several equal entries the first in the file is the one kept.
    std::stable_sort(index.begin(), index.end(),
                     [&order](uint32_t a, uint32_t b) { return order.Compare(a, b) < 0; });

    std::vector<std::string> shown;
    shown.reserve(index.size() + index.size() / 8);
    const std::string* previous = nullptr;
    uint32_t previousIndex = 0;
    for (const uint32_t i : index) {
        const std::string& line = lines[i];
        if (previous != nullptr) {
            if (order.Compare(previousIndex, i) == 0) {
                continue;
            }
            if (!SameGroup(ExerciseOf(*previous), ExerciseOf(line))) {
                shown.emplace_back();
            }
        }
        shown.push_back(ShownLine(line));
        previous = &line;
        previousIndex = i;
    }
    return shown;
}

} // namespace kommaflink
