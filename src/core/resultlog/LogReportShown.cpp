// The shown form of the viewer's lines: unscrambled, without the time of day, with the grade.

#include "core/number/Windows1252.h"
#include "core/platform/Memory.h"
#include "core/platform/TextFile.h"
#include "core/resultlog/LogReportParts.h"

namespace kommaflink {

namespace report {

namespace {

// The shown line loses the time of day; the fields behind it move that far to the left.
constexpr size_t kTimeAt = Column(LogField::Time).First + Column(LogField::Time).ValueFirst;
constexpr size_t kTimeWidth = Column(LogField::Time).ValueWidth;
constexpr size_t kShownShareAt = Column(LogField::Share).First - kTimeWidth;
// The grade goes between the per-cent sign and the blank behind it.
constexpr size_t kShownGradeAt = Column(LogField::Percent).First + 1 - kTimeWidth;
constexpr size_t kShareWidth = Column(LogField::Share).Width;
constexpr std::string_view kGradeLabel = " Note: ";

// Characters, not bytes, of kCutMark.
constexpr size_t kCutMarkChars = [] {
    size_t chars = 0;
    for (const char c : kCutMark) {
        chars += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    }
    return chars;
}();

// The share field of a shown line (without the time of day); empty when the line is too short.
std::string_view ShareField(std::string_view shown) {
    return shown.size() > kShownShareAt ? shown.substr(kShownShareAt, kShareWidth) : std::string_view();
}

// Characters of the date key: year, month and day, as far as the line has them, then a blank.
// Seven for every line of eight characters or more.
size_t DateKeyLength(size_t lineLength) {
    const auto part = [lineLength](size_t from) {
        return std::min<size_t>(2, lineLength > from ? lineLength - from : 0);
    };
    return part(StampPartAt("yy")) + part(StampPartAt("mm")) + part(StampPartAt("dd")) + 1;
}

} // namespace

// The shown form of a log line: without its date key (a line shorter than eight characters
// loses as many of its first characters as its key is short of seven), without the time of day
// (columns 10-17), with " Note: " and the grade inserted after the per-cent sign, cut with a
// mark when it is far longer than any real log line.
void AppendShown(std::string& out, std::string_view scrambled, std::string& work) {
    const size_t lost = 7 - std::min<size_t>(7, DateKeyLength(scrambled.size()));
    scrambled.remove_prefix(std::min(lost, scrambled.size()));
    const bool cut = scrambled.size() > kMaxShownLineChars;
    // work is reused from line to line, so a line costs no allocation.
    PlainInto(work, scrambled, kMaxShownLineChars);
    if (work.size() > kTimeAt) {
        work.erase(kTimeAt, kTimeWidth);
    }
    const std::string_view shown = work;
    if (shown.size() > 2) {
        const size_t at = std::min<size_t>(kShownGradeAt, shown.size());
        AppendWindows1252AsUtf8(out, shown.substr(0, at));
        out += kGradeLabel;
        out += GradeFor(ShareField(shown));
        AppendWindows1252AsUtf8(out, shown.substr(at));
    } else {
        AppendWindows1252AsUtf8(out, shown);
    }
    if (cut) {
        out += kCutMark;
    }
}

size_t ShownChars(std::string_view scrambled, std::string& work) {
    const size_t lost = 7 - std::min<size_t>(7, DateKeyLength(scrambled.size()));
    scrambled.remove_prefix(std::min(lost, scrambled.size()));
    size_t chars = std::min(scrambled.size(), kMaxShownLineChars);
    if (chars > kTimeAt) {
        chars -= std::min(kTimeWidth, chars - kTimeAt);
    }
    // Every Windows-1252 character is one character of the UTF-8 text; only the grade's length
    // needs a look at the line, up to its share field.
    if (chars > 2) {
        PlainInto(work, scrambled, kShownShareAt + kTimeWidth + kShareWidth);
        if (work.size() > kTimeAt) {
            work.erase(kTimeAt, kTimeWidth);
        }
        chars += kGradeLabel.size() + GradeFor(ShareField(work)).size();
    }
    if (scrambled.size() > kMaxShownLineChars) {
        chars += kCutMarkChars;
    }
    return chars;
}

// The shown lines of entries[from, to) in their order, a blank line between two groups. The
// range follows the entries before `from`: the line breaks before its first line are written, so
// the texts of two neighbouring ranges simply follow each other. Only a range with report set
// reports progress.
std::optional<std::string> ShownText(std::string_view raw, const std::vector<SortEntry>& entries, size_t from,
                                     size_t to, size_t reserve, const Steps& steps, bool report) {
    std::string text;
    text.reserve(reserve);
    AdviseLargePages(text.data(), text.capacity());
    std::string work;
    for (size_t i = from; i < to; ++i) {
        const SortEntry& e = entries[i];
        if ((i - from) % kCheckEvery == 0 &&
            (report ? !steps.At(85, 100, i - from, to - from) : steps.Cancelled())) {
            return std::nullopt;
        }
        if (i > 0) {
            text += '\n';
            if (entries[i - 1].Exact != e.Exact) {
                text += '\n'; // the blank line between two groups
            }
        }
        AppendShown(text, e.View(raw), work);
    }
    return text;
}

} // namespace report

using namespace report;

std::string LeftOutNote(uint64_t fileBytes, uint64_t shownBytes) {
    const auto grouped = [](uint64_t n) {
        std::string digits = std::to_string(n);
        for (size_t i = digits.size(); i > 3; i -= 3) {
            digits.insert(i - 3, ".");
        }
        return digits;
    };
    const uint64_t leftOut = fileBytes > shownBytes ? fileBytes - shownBytes : 0;
    return "Hinweis: Die Protokolldatei ist zu groß, um ganz gezeigt zu werden. Die ältesten " +
           grouped(leftOut) + " von " + grouped(fileBytes) +
           " Bytes sind weggelassen, gezeigt sind die neuesten Läufe.";
}

std::vector<std::string> UnscrambleLogLines(std::string_view raw) {
    std::vector<std::string> lines;
    for (const std::string_view scrambled : SplitLines(raw)) {
        if (scrambled.empty()) {
            continue;
        }
        std::string line;
        PlainInto(line, scrambled);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace kommaflink
