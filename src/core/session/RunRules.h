#pragma once
// The parts of a run that need no window: judging an answer and counting it, the think
// time, the end-of-run limits, the balance texts and the feedback words.
// Texts are UTF-8; lines of the balance are separated by a carriage return alone.

#include "core/number/Random.h"
#include "core/session/RunState.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kommaflink {

inline constexpr int32_t RunCorrectLimit = 50;
inline constexpr int32_t RunWrongLimit = 25;

inline constexpr std::array<std::string_view, 21> PraiseWords = {
    "Prima!",    "Klasse!", "Großartig!", "Einmalig!", "Gut!",       "Sauber!", "Exzellent!",
    "Bestens!",  "Juhuuu!", "Jippie!",    "Hurra!",    "Fabelhaft!", "Spitze!", "Okay!",
    "Grandios!", "Super!",  "Ja! Ja!",    "Famos!",    "Wow!",       "Fein!",   "Stark!"};

inline constexpr std::array<std::string_view, 16> SorryWords = {
    "Schade!", "Oh nein!", "Autsch!",   "Ne! Ne!", "Pech!",  "Nochmal!",  "Daneben!",   "Stöhn!",
    "Nein!",   "Uuuuuh!",  "So nicht!", "Ächz!",   "Oh je!", "Au Backe!", "Oh Jammer!", "Aua! Aua!"};

// Shown instead of a praise word when the task had been missed before.
inline constexpr std::string_view PraiseAfterMiss = "Jetzt stimmt es!";

inline constexpr std::string_view CorrectionHeading = "So wird die Aufgabe richtig gelöst:";

// What typing lets into the answer field: the digits, "," and "-". Text that arrives another way
// (pasted, dropped, from an input method) keeps only these characters too.
constexpr bool IsAnswerCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U',' || c == U'-';
}

enum class AnswerVerdict { Empty, Right, Wrong };

// Asks the task generator for the run's next task and starts it: not missed, no new task needed,
// and its NoRepeatKey is the one the task after it must differ from.
void MakeNextTask(RunState& state, Random& random);

// Compares the typed text with the task's CorrectAnswerText in canonical form and counts it.
// An empty text changes nothing.
AnswerVerdict JudgeAnswer(RunState& state, std::string_view typed);
// Counts an answer already judged (a click on the number line): a task counts once, as right when
// right at the first try, as wrong when missed at least once.
AnswerVerdict CountAnswer(RunState& state, AnswerVerdict verdict);

// Adds the think time of a task (milliseconds from stop()) to the run.
void AddThinkTime(RunState& state, int32_t elapsedMs);

// TotalThinkTime over the tasks right at the first try, at least one.
double AverageThinkTime(const RunState& state);

// The value with two decimals and the given decimal separator ("4,00").
std::string FormatTwoDecimals(double value, std::string_view decimalSeparator);

// "Durchschnittliche Bedenkzeit: 4,00 sec " (the trailing blank belongs to the text).
std::string AverageThinkTimeText(const RunState& state, std::string_view decimalSeparator);

// The five lines of the balance: date line, empty, right, wrong, average think time.
std::string BalanceText(const RunState& state, std::string_view date, std::string_view decimalSeparator);

// The balance title: the window caption (exercise, CR, " - gestartet im …-Level") in double quotes.
std::string BalanceTitle(std::string_view caption);

// 50 right or 25 wrong answers end a run.
bool RunLimitReached(const RunState& state);

// Screens over 600 pixels high get the larger window, 1.28 times the small one; the steps of the
// number line grow with it.
double ScaleFactorForScreen(int32_t screenHeight);

// What the screen offers the run's window: its height, how much larger than the default font the
// text is (1 with the default font), and the largest scale at which the window still fits the
// screen's free area (0: no limit known).
struct ScreenRoom {
    int32_t Height = 0;
    double TextScale = 1.0;
    double LargestFit = 0.0;
};

// The window's scale: the designed one of the screen height, grown with larger text, and never
// larger than the room holds, so that nothing is cut or off the screen.
double ScaleFactorForRoom(const ScreenRoom& room);

// Pixels per answer on the balance strip: 11 at scale 1 and 15 at 1.28, at any other scale as many
// as let 50 bars fit the strip, which is 730 × scale − 6 pixels wide and starts its bars at 164.
int32_t ScaleStep(double scaleFactor);

// The answer of comparison button 1, 2 or 3: "<", "=", ">"; empty for any other number.
std::string_view ComparisonSign(int32_t buttonNumber);

} // namespace kommaflink
