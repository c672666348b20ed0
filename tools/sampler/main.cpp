// kommaflink-tasks: makes tasks with the program's own dispatcher and prints one JSON object per
// task and line, so that generated tasks can be looked at and checked outside the window.
//
//   kommaflink-tasks --kind K [--level L] [--negative] [--correct C] [--wrong W] [--count N] [--seed S]
//                    [--answers FILE]
//   kommaflink-tasks --list-kinds
//
// With --answers, line i of FILE is the typed answer to task i (for comparisons the sign), and the
// task's line also says how the program judges it and which mistake patterns it shows. The tasks
// are the same with and without answers. --list-kinds prints the kind table instead, one line per
// kind: code, title, layout, and the keys of the title window's menu items that start it.

#include "common/ParseNumber.h"
#include "core/diagnosis/Diagnosis.h"
#include "core/exercise/ExerciseKind.h"
#include "core/exercise/TaskGenerator.h"
#include "core/exercise/TaskTexts.h"
#include "core/number/Random.h"
#include "core/number/TextTools.h"
#include "core/platform/Clock.h"
#include "core/speech/SpokenTask.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kommaflink;
using tools::ParseNumber;

constexpr std::string_view Usage = "usage: kommaflink-tasks --kind K [--level L] [--negative] [--correct C] "
                                   "[--wrong W] [--count N] [--seed S] [--answers FILE] | --list-kinds";
// NumberInRange casts to int32_t after its range check, so this limit must stay within INT32_MAX.
constexpr int64_t MaxCount = 1000000;
constexpr int64_t MaxAnswers = 1000000;

// What the command line asks for; a field keeps its default when its option is absent. Kind is the
// exception: ParseOptions throws without --kind, so that default never reaches a task. An empty
// Seed makes main take the clock's, and an empty AnswersFile leaves the answer fields out of the
// output.
struct Options {
    ExerciseKind Kind = ExerciseKind::PlusSimple;
    int32_t Level = 1;
    bool Negative = false;
    int32_t Correct = 0;
    int32_t Wrong = 0;
    int32_t Count = 10;
    std::optional<uint64_t> Seed;
    std::optional<std::string> AnswersFile;
};

// Thrown while options are parsed and caught in main, which adds the usage line and exits with 2.
// It does not derive from std::exception, so a handler for that type would not catch it.
struct UsageError {
    std::string Message;
};

// Parses as int64_t first, so a number too big for int32_t gets the range message instead of being
// called no number: "--level 3000000000" reports 1 … 4. A minus sign is parsed too and then fails
// a low bound of 0 or 1. Both bounds must fit int32_t, or the final cast would change the value.
int32_t NumberInRange(std::string_view option, std::string_view text, int64_t low, int64_t high) {
    const auto value = ParseNumber<int64_t>(text);
    if (!value) {
        throw UsageError{std::string(option) + " needs a whole number, not \"" + std::string(text) + "\""};
    }
    if (*value < low || *value > high) {
        throw UsageError{std::string(option) + " must lie in " + std::to_string(low) + " … " +
                         std::to_string(high)};
    }
    return static_cast<int32_t>(*value);
}

// Walks the arguments left to right; a repeated option overwrites its earlier value. The word
// after a value option is taken as its value whatever it looks like, so "--answers --count" names
// a file called "--count".
Options ParseOptions(const std::vector<std::string_view>& args) {
    Options options;
    bool haveKind = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--negative") {
            options.Negative = true;
            continue;
        }
        // The name is checked before the value is looked for, so an unknown option in last place
        // is reported as unknown and not as lacking a value.
        const bool takesValue = option == "--kind" || option == "--level" || option == "--correct" ||
                                option == "--wrong" || option == "--count" || option == "--seed" ||
                                option == "--answers";
        if (!takesValue) {
            throw UsageError{"unknown option \"" + std::string(option) + "\""};
        }
        if (i + 1 == args.size()) {
            throw UsageError{std::string(option) + " needs a value"};
        }
        // Steps onto the value here; the loop's own increment then moves past it to the next
        // option.
        const std::string_view value = args[++i];
        if (option == "--kind") {
            // The range only keeps the cast to int32_t lossless; whether the code belongs to a
            // kind is decided by KindOfCode.
            const std::optional<ExerciseKind> kind = KindOfCode(NumberInRange(option, value, 0, INT32_MAX));
            if (!kind) {
                throw UsageError{"unknown exercise kind " + std::string(value)};
            }
            options.Kind = *kind;
            haveKind = true;
        } else if (option == "--level") {
            options.Level = NumberInRange(option, value, 1, 4);
        } else if (option == "--correct") {
            options.Correct = NumberInRange(option, value, 0, MaxAnswers);
        } else if (option == "--wrong") {
            options.Wrong = NumberInRange(option, value, 0, MaxAnswers);
        } else if (option == "--answers") {
            options.AnswersFile = std::string(value);
        } else if (option == "--count") {
            options.Count = NumberInRange(option, value, 0, MaxCount);
        } else {
            // Only --seed is left here. It is parsed as uint64_t directly because its upper half
            // does not fit the int64_t of NumberInRange; the unsigned parse also turns down a
            // minus sign.
            const auto seed = ParseNumber<uint64_t>(value);
            if (!seed) {
                throw UsageError{"--seed needs a whole number from 0 to 2^64 − 1, not \"" +
                                 std::string(value) + "\""};
            }
            options.Seed = *seed;
        }
    }
    // A flag is needed because Options.Kind starts out as a valid kind and cannot show whether it
    // was set.
    if (!haveKind) {
        throw UsageError{"--kind is missing"};
    }
    return options;
}

// Appends text as a quoted JSON string. Quotes, backslashes and control characters are escaped;
// bytes from 0x80 up pass unchanged, so UTF-8 stays UTF-8.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: the lead byte 0xC3 of an "ü" would be
            // negative there, compare below 0x20 and be escaped as a control character.
            if (static_cast<unsigned char>(ch) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(ch));
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// Builds one JSON object as text, in the order of the Field calls. text_ stays without its closing
// brace, so fields can be added at any time. Names are not checked for duplicates.
class JsonObject {
public:
    JsonObject& Field(std::string_view name, std::string_view value) {
        Name(name);
        AppendJsonString(text_, value);
        return *this;
    }
    JsonObject& Field(std::string_view name, int32_t value) {
        Name(name);
        text_ += std::to_string(value);
        return *this;
    }
    // A bare char pointer as value would pick this overload, since pointer to bool is a built-in
    // conversion and string_view is not; pass text as std::string or std::string_view.
    JsonObject& Field(std::string_view name, bool value) {
        Name(name);
        text_ += value ? "true" : "false";
        return *this;
    }
    JsonObject& Field(std::string_view name, const std::vector<std::string_view>& values) {
        Name(name);
        text_ += '[';
        for (size_t i = 0; i < values.size(); ++i) {
            text_ += i == 0 ? "" : ",";
            AppendJsonString(text_, values[i]);
        }
        text_ += ']';
        return *this;
    }
    // Copies the nested object as it stands now, so it must be complete before this call.
    JsonObject& Field(std::string_view name, const JsonObject& value) {
        Name(name);
        text_ += value.Text();
        return *this;
    }
    // The brace goes onto a copy; the object itself stays open for more fields.
    std::string Text() const { return text_ + "}"; }

private:
    void Name(std::string_view name) {
        // A size of 1 means only the opening brace is there, so the first field gets no comma
        // before it.
        text_ += text_.size() == 1 ? "" : ",";
        AppendJsonString(text_, name);
        text_ += ':';
    }
    std::string text_ = "{";
};

// The typed answer as the program judges it, and the mistake patterns of a wrong one. An empty
// answer is never judged: it is not right and shows nothing.
void AddAnswer(JsonObject& line, const Task& task, std::string_view typed) {
    // Both sides go through NormalizeAnswer, so spellings it maps to the same text count as equal;
    // the output still shows the answer as typed.
    const std::string given = NormalizeAnswer(typed);
    const bool right = !typed.empty() && given == NormalizeAnswer(CorrectAnswerText(task));
    std::vector<MistakePattern> patterns;
    if (!typed.empty() && !right) {
        patterns = Diagnose(task, given);
    }
    // Holds views, so the text PatternId returns must live until the Field call below has copied
    // it.
    std::vector<std::string_view> ids;
    for (const MistakePattern p : patterns) {
        ids.push_back(PatternId(p));
    }
    line.Field("answer", typed).Field("right", right).Field("patterns", ids).Field("hint", HintFor(patterns));
}

// Makes the line for one task. "kind" is the kind asked for and "drawnKind" the one stored in the
// task; the layout, and with it the extra picture fields, follows the kind asked for.
std::string TaskLine(ExerciseKind kind, const Task& task, const std::optional<std::string>& answer) {
    const TaskTexts texts = DisplayTexts(task);
    JsonObject line;
    line.Field("kind", CodeOf(kind))
        .Field("drawnKind", CodeOf(task.DrawnKind))
        .Field("taskLevel", task.TaskLevel)
        .Field("gapPosition", task.GapPosition)
        .Field("leftText", texts.Left)
        .Field("rightText", texts.Right)
        .Field("correctAnswer", CorrectAnswerText(task))
        .Field("solutionText", SolutionText(task))
        .Field("helpText", HelpText(task))
        .Field("numberText", texts.Number)
        .Field("questionText", texts.Question)
        .Field("spoken", SpokenTask(task));
    const TaskLayout layout = LayoutOf(kind);
    if (layout == TaskLayout::NumberLineRead || layout == TaskLayout::NumberLineClick) {
        // The layout must match the task's content: std::get throws if the task holds another
        // type, and main then ends with 1.
        const NumberLinePicture& picture = std::get<NumberLineData>(task.Content).Picture;
        JsonObject numberLine;
        numberLine.Field("startLabel", picture.StartLabel)
            .Field("labelExponent", picture.LabelExponent)
            .Field("targetSteps", picture.TargetSteps)
            .Field("stepWidth", picture.StepWidth);
        line.Field("numberLine", numberLine);
    }
    if (layout == TaskLayout::Fraction) {
        const FractionPicture& picture = std::get<FractionData>(task.Content).Fraction;
        JsonObject fraction;
        fraction.Field("whole", picture.Whole)
            .Field("numerator", picture.Numerator)
            .Field("denominator", picture.Denominator);
        line.Field("fraction", fraction);
    }
    // No answer and an empty answer differ: without one the fields are missing, while an empty
    // line in the answers file gives "right":false and no patterns.
    if (answer) {
        AddAnswer(line, task, *answer);
    }
    return line.Text();
}

// The access key of a caption ("Ge&teilt" gives "t"), as xdotool names it.
std::string AccessKey(std::string_view caption) {
    const size_t amp = caption.find('&');
    // Without an ampersand, or with one as the last character, there is no access key and the
    // result is empty.
    if (amp == std::string_view::npos || amp + 1 >= caption.size()) {
        return {};
    }
    const char c = caption[amp + 1];
    return std::string(1, c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
}

// Every exercise kind once, in the order of the kind table's enumeration.
std::string KindList() {
    std::string out;
    // Relies on the enumeration running from 0 without gaps, with Count as its last entry.
    for (int32_t k = 0; k < static_cast<int32_t>(ExerciseKind::Count); ++k) {
        const ExerciseKindRow& row = RowOf(static_cast<ExerciseKind>(k));
        std::vector<std::string> keys;
        // Searches the whole table because a kind may stand in several rows, one per menu item;
        // each adds its own key sequence.
        for (const ExerciseKindRow& item : ExerciseKinds) {
            if (item.Kind == row.Kind) {
                // Keys are parted by spaces: menu key "a" and caption key "t" give "alt+a t", and
                // a submenu key "s" between them gives "alt+a s t".
                keys.push_back("alt+" + AccessKey(item.Menu) + " " +
                               (item.SubMenu.empty() ? "" : AccessKey(item.SubMenu) + " ") +
                               AccessKey(item.Caption));
            }
        }
        JsonObject line;
        line.Field("code", row.Code)
            .Field("title", row.Title)
            .Field("layout", LayoutName(row.Layout))
            .Field("menuKeys", std::vector<std::string_view>(keys.begin(), keys.end()));
        out += line.Text() + '\n';
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage << '\n';
        return 0;
    }
    if (args.size() == 1 && args[0] == "--list-kinds") {
        // Flushed before the stream is tested, so a failed write shows in the exit code.
        std::cout << KindList() << std::flush;
        return std::cout ? 0 : 1;
    }
    Options options;
    try {
        options = ParseOptions(args);
    } catch (const UsageError& error) {
        std::cerr << "kommaflink-tasks: " << error.Message << " (" << Usage << ")\n";
        return 2;
    }

    // Seeded once, then shared by all tasks of the run; reseeding inside the loop would restart
    // the sequence for each task.
    Random random;
    if (options.Seed) {
        random.Seed(*options.Seed);
    } else {
        random.Seed(ClockSeed());
    }
    // A run as the exercise window starts it: the counts stay as given, and each task follows the
    // one before, so the no-repeat rule sees it.
    TaskRequest request;
    request.Kind = options.Kind;
    request.Level = options.Level;
    request.NegativeNumbers = options.Negative;
    request.CorrectCount = options.Correct;
    request.WrongCount = options.Wrong;
    std::vector<std::string> answers;
    // The answers are read in full before the first task is made, so an unreadable file ends the
    // run with nothing printed.
    if (options.AnswersFile) {
        std::ifstream file(*options.AnswersFile, std::ios::binary);
        if (!file) {
            std::cerr << "kommaflink-tasks: cannot read " << *options.AnswersFile << '\n';
            return 1;
        }
        for (std::string answer; std::getline(file, answer);) {
            // Binary mode keeps the carriage return of a CRLF line end; left in, it would become
            // part of the typed answer.
            if (!answer.empty() && answer.back() == '\r') {
                answer.pop_back();
            }
            answers.push_back(answer);
        }
    }
    std::string previousKey;
    try {
        std::string out;
        for (int32_t i = 0; i < options.Count; ++i) {
            // Must be set before NextTask, and previousKey renewed after it; the first task sees
            // an empty key.
            request.PreviousKey = previousKey;
            const Task task = NextTask(request, random);
            previousKey = NoRepeatKey(task);
            // A task beyond the last line of the answers file is printed without answer fields.
            const auto index = static_cast<size_t>(i);
            out +=
                TaskLine(options.Kind, task,
                         index < answers.size() ? std::optional<std::string>(answers[index]) : std::nullopt);
            out += '\n';
            // The shift binds tighter than the comparison: beyond 65536 bytes the gathered lines
            // are written, which keeps memory bounded even for a million tasks.
            if (out.size() > 1 << 16) {
                std::cout << out;
                out.clear();
            }
        }
        std::cout << out << std::flush;
    } catch (const std::exception& error) {
        std::cerr << "kommaflink-tasks: " << error.what() << '\n';
        return 1;
    }
    return std::cout ? 0 : 1;
}
