#pragma once
// The practice of a child's own mistakes: which pattern the answer history shows most often, the run
// of tasks that challenges it, and the short check (Komma-Check) whose answers tell the patterns
// apart. The names a child, a parent or a teacher reads for each pattern are here too.

#include "core/diagnosis/MistakePattern.h"
#include "core/exercise/Task.h"
#include "core/number/Random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kommaflink {

inline constexpr int32_t TrainingTaskCount = 20;
inline constexpr int32_t TrainingDays = 30;

// What the mistake is, in a few words (the Fehlerbild page, the training's caption), and what a child
// can who does not make it (the check's result card).
struct PatternWords {
    std::string_view Name;
    std::string_view Skill;
};
const PatternWords& WordsOf(MistakePattern pattern);

// The most frequent of the counted ids that names a pattern (counts most frequent first, as the
// history gives them); nothing when none does.
std::optional<MistakePattern> MostFrequentPattern(const std::vector<std::pair<std::string, int32_t>>& counts);

// The exercise kind whose window layout the training of the pattern uses.
ExerciseKind TrainingKind(MistakePattern pattern);

// The next task of a training run: a task the pattern gets wrong, at the task level of the run
// (level and balance as in every run), not the same as the one before (previousKey, NoRepeatKey).
Task NextTrainingTask(MistakePattern pattern, int32_t level, int32_t correctCount, int32_t wrongCount,
                      std::string_view previousKey, Random& random);

// The Komma-Check: comparison and calculation items, two for each pattern it checks, drawn so
// that no two patterns predict wrong answers on the same set of items.
struct CheckItem {
    MistakePattern Target; // the pattern the item was drawn for
    Task Item;
};
const std::vector<MistakePattern>& CheckedPatterns();
std::vector<CheckItem> MakeCommaCheck(Random& random);

// The items on which the pattern predicts a wrong answer, as indexes.
std::vector<size_t> ItemsChallenging(const std::vector<CheckItem>& items, MistakePattern pattern);

// The result card: a pattern is still to practise when an answer showed it, or when an item it
// challenges got a wrong answer that shows no pattern; the others the child can already. Answers are as typed
// ("<", "=", ">" for comparisons), one per item.
struct CheckResult {
    std::vector<MistakePattern> CanDo;
    std::vector<MistakePattern> ToPractise;
    int32_t Right = 0;
    int32_t Total = 0;
};
CheckResult EvaluateCommaCheck(const std::vector<CheckItem>& items, const std::vector<std::string>& answers);

} // namespace kommaflink
