// The practice of a child's own mistakes: the most frequent pattern, the training's tasks, and the
// Komma-Check whose answers tell the patterns apart.

#include "core/diagnosis/Diagnosis.h"
#include "core/diagnosis/MistakePractice.h"
#include "core/exercise/TaskGenerator.h"
#include "core/exercise/TaskTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace kommaflink {
namespace {

// Checks how recorded mistakes become practice: which pattern is chosen, which training tasks are
// drawn for it, and what a set of check answers says about the child. PredictionOf searches the
// predictions for a task and returns the first answer of the wanted pattern, or no value if that
// pattern predicts nothing there. The tests use the empty result to mean that a task does not
// challenge the pattern, and the value as the answer of a child who holds it. Each Random starts
// from a fixed seed, so a failure can be repeated.
std::optional<std::string> PredictionOf(const Task& task, MistakePattern pattern) {
    for (const MistakePrediction& p : PredictMistakes(task)) {
        if (p.Pattern == pattern) {
            return p.Answer;
        }
    }
    return std::nullopt;
}

TEST(MistakePractice, TheMostFrequentKnownPatternIsTrained) {
    using Counts = std::vector<std::pair<std::string, int32_t>>;
    // An id that matches no known pattern is passed over even with the highest count: old-pattern
    // has 9, yet zeros-ignored wins with 3. A count of 0 is no mistake, so that list gives no
    // pattern, just like the empty one.
    const struct {
        Counts counts;
        std::optional<MistakePattern> pattern;
    } cases[] = {
        {{}, std::nullopt},
        {{{"old-pattern", 9}, {"zeros-ignored", 3}, {"comma-separates", 1}}, MistakePattern::ZerosIgnored},
        {{{"comma-separates", 0}}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MostFrequentPattern(c.counts), c.pattern);
    }
}

TEST(MistakePractice, TrainingTasksChallengeThePatternAtTheRunsLevelInOneLayout) {
    for (const MistakePatternRow& row : MistakePatterns) {
        const TaskLayout layout = LayoutOf(TrainingKind(row.Pattern));
        for (const auto& [level, right, wrong] : {std::tuple{1, 0, 0}, {2, 9, 0}, {4, 0, 16}, {3, 30, 2}}) {
            // The four balances give the seeds 100, 209, 400 and 330, so each draws its own
            // sequence.
            Random random(static_cast<uint64_t>(level * 100 + right));
            std::string previous;
            int32_t repeats = 0;
            for (int i = 0; i < 40; ++i) {
                const Task task = NextTrainingTask(row.Pattern, level, right, wrong, previous, random);
                ASSERT_TRUE(PredictionOf(task, row.Pattern)) << row.Id;
                EXPECT_EQ(LayoutOf(task.DrawnKind), layout) << row.Id;
                // The expected level is computed from the run's level and both counts, because the
                // run's level alone does not settle it.
                EXPECT_EQ(task.TaskLevel, ComputeTaskLevel(level, right, wrong)) << row.Id;
                // The comparison has to come before previous is overwritten, otherwise every task
                // would count as its own repeat.
                repeats += NoRepeatKey(task) == previous ? 1 : 0;
                previous = NoRepeatKey(task);
            }
            EXPECT_EQ(repeats, 0) << row.Id;
        }
    }
}

TEST(MistakePractice, EveryCheckedPatternHasItsOwnSetOfItems) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        const std::vector<CheckItem> items = MakeCommaCheck(random);
        ASSERT_EQ(items.size(), 2 * CheckedPatterns().size());
        // A signature is the list of item indexes that challenge one pattern. The set merges equal
        // lists, so a size below the number of checked patterns means that two of them are
        // challenged by exactly the same items.
        std::set<std::vector<size_t>> signatures;
        for (const MistakePattern pattern : CheckedPatterns()) {
            const std::vector<size_t> challenged = ItemsChallenging(items, pattern);
            EXPECT_FALSE(challenged.empty()) << PatternId(pattern);
            signatures.insert(challenged);
        }
        EXPECT_EQ(signatures.size(), CheckedPatterns().size()) << "seed " << seed;
        for (const CheckItem& item : items) {
            const TaskLayout layout = LayoutOf(item.Item.DrawnKind);
            EXPECT_TRUE(layout == TaskLayout::Comparison || layout == TaskLayout::Equation ||
                        layout == TaskLayout::Expression);
            EXPECT_TRUE(PredictionOf(item.Item, item.Target));
        }
    }
}

TEST(MistakePractice, TheResultCardNamesThePatternAChildHolds) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        Random random(seed);
        const std::vector<CheckItem> items = MakeCommaCheck(random);
        std::vector<std::string> right;
        for (const CheckItem& item : items) {
            right.push_back(CorrectAnswerText(item.Item));
        }
        const CheckResult allRight = EvaluateCommaCheck(items, right);
        EXPECT_EQ(allRight.Right, allRight.Total);
        EXPECT_TRUE(allRight.ToPractise.empty());
        EXPECT_EQ(allRight.CanDo, CheckedPatterns());

        // A child who holds one idea answers with its prediction wherever it has one.
        std::map<MistakePattern, std::vector<MistakePattern>> results;
        for (const MistakePattern held : CheckedPatterns()) {
            // Start from the right answers and replace just those items for which the held idea
            // predicts something. The untouched items stay right, which is why CanDo must not be
            // empty below.
            std::vector<std::string> answers = right;
            for (size_t i = 0; i < items.size(); ++i) {
                if (const auto predicted = PredictionOf(items[i].Item, held)) {
                    answers[i] = *predicted;
                }
            }
            const CheckResult result = EvaluateCommaCheck(items, answers);
            // Only the presence of the held pattern is required. Further patterns may be listed
            // too, since one item can challenge several.
            EXPECT_NE(std::find(result.ToPractise.begin(), result.ToPractise.end(), held),
                      result.ToPractise.end())
                << PatternId(held);
            EXPECT_FALSE(result.CanDo.empty()) << PatternId(held);
            EXPECT_LT(result.Right, result.Total);
        }

        // Wrong answers that no pattern predicts leave open the patterns their items challenge.
        std::vector<std::string> noAnswers(items.size());
        EXPECT_EQ(EvaluateCommaCheck(items, noAnswers).CanDo.size(), 0U);
    }
}

TEST(MistakePractice, EveryPatternHasItsWords) {
    // The set keeps views and not copies, so the text behind each Name must outlive the loop until
    // the names are counted.
    std::set<std::string_view> names;
    for (const MistakePatternRow& row : MistakePatterns) {
        EXPECT_FALSE(WordsOf(row.Pattern).Skill.empty());
        names.insert(WordsOf(row.Pattern).Name);
    }
    EXPECT_EQ(names.size(), MistakePatterns.size());
}

} // namespace
} // namespace kommaflink
