#include "log/LogView.h"

#include "log/LogLine.h"
#include "log/TextFile.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace kommaflink {

namespace {

// Columns 1-52 of a log line are fixed; the exercise and level follow.
constexpr size_t kFixedColumns = 52;
constexpr unsigned char kScrambledBlank = ' ' ^ kScrambleKey;

constexpr bool IsUnshowable(unsigned char b) {
    return b < 32 || b == 127 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// What a byte of the file shows as: unscrambled, an unshowable character as "?". The viewer
// works on the file's bytes through this table and never makes an unscrambled copy of the log.
constexpr std::array<unsigned char, 256> kPlainOf = [] {
    std::array<unsigned char, 256> of{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b ^ kScrambleKey);
        of[b] = IsUnshowable(c) ? '?' : c;
    }
    return of;
}();

constexpr unsigned char Plain(char c) {
    return kPlainOf[static_cast<unsigned char>(c)];
}

// UTF-8 of every Windows-1252 byte (up to three bytes and the length), for a conversion
// without branches on the hot path.
struct Utf8Of {
    std::array<char, 3> Bytes{};
    uint8_t Length = 0;
};

constexpr std::array<Utf8Of, 256> kUtf8Of = [] {
    constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::array<Utf8Of, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t cp = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
        Utf8Of& out = table[b];
        if (cp < 0x80) {
            out.Bytes[0] = static_cast<char>(cp);
            out.Length = 1;
        } else if (cp < 0x800) {
            out.Bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            out.Bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
            out.Length = 2;
        } else {
            out.Bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
            out.Bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out.Bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
            out.Length = 3;
        }
    }
    return table;
}();

void AppendUtf8(std::string& out, std::string_view s) {
    const size_t old = out.size();
    out.resize(old + 3 * s.size());
    char* p = out.data() + old;
    for (const char c : s) {
        const Utf8Of& u = kUtf8Of[static_cast<unsigned char>(c)];
        p[0] = u.Bytes[0];
        p[1] = u.Bytes[1];
        p[2] = u.Bytes[2];
        p += u.Length;
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

// The sort weight of every byte of the file as it is (scrambled).
using ByteWeights = std::array<uint8_t, 256>;

ByteWeights WeightsOfFileBytes(const CollationTable& order) {
    ByteWeights w{};
    for (unsigned b = 0; b < 256; ++b) {
        w[b] = order[kPlainOf[b]];
    }
    return w;
}

int WeightDiff(const ByteWeights& w, char a, char b) {
    return int{w[static_cast<unsigned char>(a)]} - int{w[static_cast<unsigned char>(b)]};
}

// A text compared by weight, as if padded with blanks to any length (the exercise column).
int ComparePadded(std::string_view a, std::string_view b, const ByteWeights& w) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (const int d = WeightDiff(w, a[i], b[i]); d != 0) {
            return d;
        }
    }
    const auto blank = static_cast<char>(kScrambledBlank);
    for (size_t i = common; i < a.size(); ++i) {
        if (const int d = WeightDiff(w, a[i], blank); d != 0) {
            return d;
        }
    }
    for (size_t i = common; i < b.size(); ++i) {
        if (const int d = WeightDiff(w, blank, b[i]); d != 0) {
            return d;
        }
    }
    return 0;
}

// Lexicographic by weight; a text that is the start of the other comes first.
int CompareWeighted(std::string_view a, std::string_view b, const ByteWeights& w) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (const int d = WeightDiff(w, a[i], b[i]); d != 0) {
            return d;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string_view ExerciseOf(std::string_view line) {
    return line.size() > kFixedColumns ? line.substr(kFixedColumns) : std::string_view();
}

// Two exercise columns padded to the same width are equal exactly when they are equal without
// their trailing blanks.
std::string_view WithoutTrailingBlanks(std::string_view scrambled) {
    size_t end = scrambled.size();
    while (end > 0 && Plain(scrambled[end - 1]) == ' ') {
        --end;
    }
    return scrambled.substr(0, end);
}

// Equality of the shown texts of two scrambled views (unshowable bytes all show as "?").
struct ShownHash {
    size_t operator()(std::string_view s) const {
        uint64_t h = 14695981039346656037ull;
        for (const char c : s) {
            h = (h ^ Plain(c)) * 1099511628211ull;
        }
        return static_cast<size_t>(h);
    }
};
struct ShownEqual {
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Plain(x) == Plain(y); });
    }
};

// The date part of an entry: the weights of year, month and day (columns 7-8, 4-5, 1-2, blanks
// where the line is too short), packed so that comparing the numbers compares the texts.
uint64_t DateKey(std::string_view line, const ByteWeights& w) {
    uint64_t key = 0;
    for (const size_t pos : {size_t{6}, size_t{7}, size_t{3}, size_t{4}, size_t{0}, size_t{1}}) {
        const auto c = pos < line.size() ? static_cast<unsigned char>(line[pos]) : kScrambledBlank;
        key = (key << 8) | w[c];
    }
    return key;
}

struct SortEntry {
    uint32_t Group = 0; // rank of the exercise column among all of the log
    uint32_t Exact = 0; // the exercise column's own text: a new one starts a new shown group
    uint64_t Date = 0;
    const char* Text = nullptr; // the scrambled line, in the file's bytes
    uint32_t Length = 0;
    uint32_t Line = 0; // index in file order
    std::string_view View() const { return {Text, Length}; }
};

// The shown form of a log line: without the time of day (columns 10-17), with " Note: " and
// the grade inserted after the per-cent sign.
void AppendShown(std::string& out, std::string_view scrambled, std::string& work) {
    work.resize(scrambled.size());
    std::transform(scrambled.begin(), scrambled.end(), work.begin(),
                   [](char c) { return static_cast<char>(Plain(c)); });
    if (work.size() >= 10) {
        work.erase(9, 8);
    }
    if (work.size() > 2) {
        const std::string_view field =
            work.size() > 28 ? std::string_view(work).substr(28, 3) : std::string_view();
        work.insert(std::min<size_t>(32, work.size()), " Note: " + GradeFor(field));
    }
    AppendUtf8(out, work);
}

} // namespace

CollationTable TableFromCharacterOrder(const std::function<int(unsigned char, unsigned char)>& compare) {
    std::array<unsigned char, 256> chars{};
    std::iota(chars.begin(), chars.end(), 0);
    std::stable_sort(chars.begin(), chars.end(),
                     [&compare](unsigned char a, unsigned char b) { return compare(a, b) < 0; });
    CollationTable table{};
    uint8_t rank = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i > 0 && compare(chars[i - 1], chars[i]) != 0) {
            ++rank;
        }
        table[chars[i]] = rank;
    }
    return table;
}

CollationTable CaseInsensitiveTable() {
    CollationTable table{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned folded = b;
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
            folded = b + 32;
        }
        table[b] = static_cast<uint8_t>(folded);
    }
    return table;
}

std::vector<std::string> UnscrambleLogLines(std::string_view raw) {
    std::vector<std::string> lines;
    for (const std::string_view scrambled : SplitLines(raw)) {
        if (scrambled.empty()) {
            continue;
        }
        std::string line(scrambled.size(), '\0');
        std::transform(scrambled.begin(), scrambled.end(), line.begin(),
                       [](char c) { return static_cast<char>(Plain(c)); });
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string FormatLogView(std::string_view raw, const CollationTable& order) {
    const ByteWeights w = WeightsOfFileBytes(order);

    // One entry per non-empty line, pointing into the file's bytes; line breaks CR LF, LF or CR.
    // The distinct exercise columns are ranked once below, so lines sort by small numbers and
    // only lines of one group and one day are compared as texts.
    std::vector<SortEntry> entries;
    entries.reserve(raw.size() / 100 + 1);
    std::unordered_map<std::string_view, uint32_t, ShownHash, ShownEqual> exactIds;
    std::vector<std::string_view> exercises;
    size_t nextLf = raw.find('\n');
    size_t nextCr = raw.find('\r');
    for (size_t pos = 0; pos < raw.size();) {
        if (nextLf < pos) {
            nextLf = raw.find('\n', pos);
        }
        if (nextCr < pos) {
            nextCr = raw.find('\r', pos);
        }
        const size_t end = std::min({nextLf, nextCr, raw.size()});
        const std::string_view line = raw.substr(pos, end - pos);
        pos = end + ((end + 1 < raw.size() && raw[end] == '\r' && raw[end + 1] == '\n') ? 2 : 1);
        if (line.empty()) {
            continue; // no run writes an empty line
        }
        const std::string_view exercise = WithoutTrailingBlanks(ExerciseOf(line));
        const auto [it, added] = exactIds.try_emplace(exercise, static_cast<uint32_t>(exercises.size()));
        if (added) {
            exercises.push_back(exercise);
        }
        SortEntry e;
        e.Exact = it->second;
        e.Date = DateKey(line, w);
        e.Text = line.data();
        e.Length = static_cast<uint32_t>(line.size());
        e.Line = static_cast<uint32_t>(entries.size());
        entries.push_back(e);
    }

    std::vector<uint32_t> byText(exercises.size());
    std::iota(byText.begin(), byText.end(), 0u);
    std::sort(byText.begin(), byText.end(),
              [&](uint32_t a, uint32_t b) { return ComparePadded(exercises[a], exercises[b], w) < 0; });
    std::vector<uint32_t> groupRank(exercises.size());
    for (size_t i = 1; i < byText.size(); ++i) {
        const bool same = ComparePadded(exercises[byText[i - 1]], exercises[byText[i]], w) == 0;
        groupRank[byText[i]] = groupRank[byText[i - 1]] + (same ? 0 : 1);
    }
    for (SortEntry& e : entries) {
        e.Group = groupRank[e.Exact];
    }

    // An entry is its exercise column, its date key and its line, compared in this order. The
    // line index comes last, so that of equal entries the first in the file is the one kept.
    std::sort(entries.begin(), entries.end(), [&w](const SortEntry& a, const SortEntry& b) {
        if (a.Group != b.Group) {
            return a.Group < b.Group;
        }
        if (a.Date != b.Date) {
            return a.Date < b.Date;
        }
        const int d = CompareWeighted(a.View(), b.View(), w);
        return d != 0 ? d < 0 : a.Line < b.Line;
    });

    std::string text;
    text.reserve(raw.size() + raw.size() / 8 + 64);
    std::string work;
    const SortEntry* previous = nullptr;
    for (const SortEntry& e : entries) {
        if (previous != nullptr) {
            if (previous->Group == e.Group && previous->Date == e.Date &&
                CompareWeighted(previous->View(), e.View(), w) == 0) {
                continue; // equal to an entry already shown
            }
            text += '\n';
            if (previous->Exact != e.Exact) {
                text += '\n'; // the blank line between two groups
            }
        }
        AppendShown(text, e.View(), work);
        previous = &e;
    }
    return text;
}

} // namespace kommaflink
