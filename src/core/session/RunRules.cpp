/*
 * Keeps the score of a run and derives its limits, texts and window measures from it. Everything
 * works on a RunState passed in by the caller; the functions hold no state of their own. A new
 * task clears TaskMissed, the first wrong answer sets it, and a right answer sets NeedNewTask,
 * which is what lets the next task be made. Think time is added separately, because counting an
 * answer does not touch it.
 */
#include "core/session/RunRules.h"

#include "core/exercise/TaskGenerator.h"
#include "core/exercise/TaskTexts.h"
#include "core/exercise/generators/Basics.h"
#include "core/number/TextTools.h"

#include <algorithm>
#include <charconv>

namespace kommaflink {

void MakeNextTask(RunState& state, Random& random) {
    state.CurrentTask = NextTask(state.MakeTaskRequest(), random);
    // The request holds a view of PreviousKey, so the key may change only after NextTask has
    // returned.
    state.PreviousKey = NoRepeatKey(state.CurrentTask);
    state.TaskMissed = false;
    state.NeedNewTask = false;
}

AnswerVerdict JudgeAnswer(RunState& state, std::string_view typed) {
    if (typed.empty()) {
        return AnswerVerdict::Empty;
    }
    // Both sides go through the same normalisation, so differences it removes do not make an
    // answer wrong.
    const bool right = NormalizeAnswer(typed) == NormalizeAnswer(CorrectAnswerText(state.CurrentTask));
    return CountAnswer(state, right ? AnswerVerdict::Right : AnswerVerdict::Wrong);
}

AnswerVerdict CountAnswer(RunState& state, AnswerVerdict verdict) {
    if (verdict == AnswerVerdict::Empty) {
        return verdict;
    }
    if (verdict == AnswerVerdict::Wrong) {
        // Only the first miss counts: wrong, wrong, right on one task adds 1 to WrongCount and
        // nothing to CorrectCount.
        if (!state.TaskMissed) {
            ++state.WrongCount;
        }
        state.TaskMissed = true;
        state.LastAnswerRight = false;
        return AnswerVerdict::Wrong;
    }
    if (!state.TaskMissed) {
        ++state.CorrectCount;
    }
    state.LastAnswerRight = true;
    // Set for a right answer only, so a missed task stays current until it is solved.
    state.NeedNewTask = true;
    return AnswerVerdict::Right;
}

void AddThinkTime(RunState& state, int32_t elapsedMs) {
    state.LastThinkTime = elapsedMs / 1000.0;
    state.TotalThinkTime += state.LastThinkTime;
}

double AverageThinkTime(const RunState& state) {
    // The lower bound of 1 prevents a division by zero: 12 seconds with no first-try success give
    // 12.
    return state.TotalThinkTime / static_cast<double>(std::max(state.CorrectCount, 1));
}

std::string FormatTwoDecimals(double value, std::string_view decimalSeparator) {
    // to_chars ignores the C locale, which Qt sets from the environment.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // to_chars writes no terminating null, so the length comes from result.ptr.
    std::string text(buffer, result.ptr);
    if (const size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

std::string AverageThinkTimeText(const RunState& state, std::string_view decimalSeparator) {
    return "Durchschnittliche Bedenkzeit: " + FormatTwoDecimals(AverageThinkTime(state), decimalSeparator) +
           " sec ";
}

namespace {

// "1 richtig gelöste Aufgabe", "3 richtig gelöste Aufgaben".
std::string TaskCount(int32_t count, std::string_view how) {
    return std::to_string(count) + " " + std::string(how) +
           (count == 1 ? " gelöste Aufgabe" : " gelöste Aufgaben");
}

} // namespace

std::string BalanceText(const RunState& state, std::string_view date, std::string_view decimalSeparator) {
    std::string text = "So hast du am ";
    text += date;
    text += " gerechnet:\r\r";
    text += TaskCount(state.CorrectCount, "richtig") + "\r";
    text += TaskCount(state.WrongCount, "falsch") + "\r";
    text +=
        FormatTwoDecimals(AverageThinkTime(state), decimalSeparator) + " sec durchschnittliche Bedenkzeit";
    return text;
}

std::string BalanceTitle(std::string_view caption) {
    return "\"" + std::string(caption) + "\"";
}

bool RunLimitReached(const RunState& state) {
    return state.CorrectCount >= RunCorrectLimit || state.WrongCount >= RunWrongLimit;
}

double ScaleFactorForScreen(int32_t screenHeight) {
    // A height of exactly 600 still gets 1.0.
    return screenHeight > 600 ? 1.28 : 1.0;
}

double ScaleFactorForRoom(const ScreenRoom& room) {
    // A text scale below 1 never shrinks the window. With height 1080, text scale 1.5 and largest
    // fit 1.6, wanted is 1.28 × 1.5 = 1.92 and the result 1.6.
    const double wanted = ScaleFactorForScreen(room.Height) * std::max(1.0, room.TextScale);
    return room.LargestFit > 0.0 ? std::min(wanted, room.LargestFit) : wanted;
}

int32_t ScaleStep(double scaleFactor) {
    const int32_t stripWidth = RoundHalfEven(730 * scaleFactor) - 6;
    // Integer division rounds down so that 50 bars fit: scale 1 gives (724 - 171) / 50 = 11, scale
    // 1.28 gives (928 - 171) / 50 = 15. Very small scales would reach 0 or less, hence the minimum
    // of 1.
    return std::max(1, (stripWidth - 164 - 7) / 50);
}

std::string_view ComparisonSign(int32_t buttonNumber) {
    switch (buttonNumber) {
    case 1:
        return "<";
    case 2:
        return "=";
    case 3:
        return ">";
    default:
        return {};
    }
}

} // namespace kommaflink
