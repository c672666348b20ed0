#include "core/diagnosis/MistakePractice.h"

#include "core/diagnosis/Diagnosis.h"
#include "core/diagnosis/TargetedTasks.h"
#include "core/exercise/TaskGenerator.h"
#include "core/exercise/TaskTexts.h"
#include "core/number/TextTools.h"

#include <algorithm>
#include <array>
#include <set>

namespace kommaflink {

namespace {

// In the order of MistakePattern.
// clang-format off
constexpr std::array<PatternWords, 17> Words{{
    {"Komma trennt zwei Zahlen", "Ich weiß: Nach dem Komma kommen Zehntel und Hundertstel."},
    {"Kommas nicht untereinander", "Ich schreibe Komma unter Komma."},
    {"Komma an der falschen Stelle", "Ich setze das Komma an die richtige Stelle."},
    {"Übertrag beim Plus vergessen", "Ich denke beim Plus an den Übertrag."},
    {"Übertrag beim Minus vergessen", "Ich denke beim Minus an den Übertrag."},
    {"Umkehraufgabe verwechselt", "Ich finde die Zahl in der Lücke."},
    {"Vorzeichen vergessen", "Ich achte auf das Vorzeichen."},
    {"Punkt vor Strich vergessen", "Ich rechne Punkt vor Strich."},
    {"Klammern übersehen", "Ich rechne zuerst die Klammer."},
    {"Längere Zahl für größer gehalten", "Ich weiß: Mehr Ziffern nach dem Komma heißt nicht größer."},
    {"Kürzere Zahl für größer gehalten", "Ich weiß: Weniger Ziffern nach dem Komma heißt nicht größer."},
    {"Nullen nach dem Komma übersehen", "Ich weiß: Nullen nach dem Komma zählen mit."},
    {"Abgeschnitten statt gerundet", "Ich runde richtig auf und ab."},
    {"Auf die falsche Stelle gerundet", "Ich runde auf die richtige Stelle."},
    {"Nachbarstelle gelesen", "Ich finde Zehntel, Hundertstel und Tausendstel."},
    {"Bruch als Ziffern geschrieben", "Ich schreibe Brüche als Kommazahlen."},
    {"Zahlenstrahl falsch abgelesen", "Ich lese den Zahlenstrahl richtig ab."},
}};
// clang-format on

// Two items for each; comparisons and calculations only, the child answers them on one card.
const std::vector<MistakePattern> Checked = {
    MistakePattern::LongerIsLarger, MistakePattern::ShorterIsLarger,  MistakePattern::ZerosIgnored,
    MistakePattern::CommaSeparates, MistakePattern::PlacesMisaligned, MistakePattern::CommaMisplaced,
    MistakePattern::CarryDropped,   MistakePattern::BorrowDropped,    MistakePattern::InverseOperation,
    MistakePattern::LeftToRight,
};
constexpr int32_t ItemsPerPattern = 2;
constexpr int32_t CheckLevel = 2;

bool Predicts(const Task& task, MistakePattern pattern) {
    const std::vector<MistakePrediction> predictions = PredictMistakes(task);
    return std::any_of(predictions.begin(), predictions.end(),
                       [pattern](const MistakePrediction& p) { return p.Pattern == pattern; });
}

bool IsRight(const Task& task, const std::string& typed) {
    return !typed.empty() && NormalizeAnswer(typed) == NormalizeAnswer(CorrectAnswerText(task));
}

} // namespace

const PatternWords& WordsOf(MistakePattern pattern) {
    return Words[static_cast<size_t>(pattern)];
}

std::optional<MistakePattern>
MostFrequentPattern(const std::vector<std::pair<std::string, int32_t>>& counts) {
    for (const auto& [id, count] : counts) {
        if (count > 0) {
            if (const std::optional<MistakePattern> pattern = PatternOfId(id)) {
                return pattern;
            }
        }
    }
    return std::nullopt;
}

ExerciseKind TrainingKind(MistakePattern pattern) {
    // Every pattern's tasks share one layout (inverse-operation draws sums and products with a gap,
    // both equations), so the kind of any of them will do.
    Random random(1);
    return MakeTargetedTask(pattern, 1, random).DrawnKind;
}

Task NextTrainingTask(MistakePattern pattern, int32_t level, int32_t correctCount, int32_t wrongCount,
                      std::string_view previousKey, Random& random) {
    const int32_t taskLevel = ComputeTaskLevel(level, correctCount, wrongCount);
    Task task = MakeTargetedTask(pattern, taskLevel, random);
    // A few more draws for a different task; a pattern with few tasks at a level may repeat one.
    for (int32_t attempt = 0; attempt < 20 && NoRepeatKey(task) == previousKey; ++attempt) {
        task = MakeTargetedTask(pattern, taskLevel, random);
    }
    return task;
}

const std::vector<MistakePattern>& CheckedPatterns() {
    return Checked;
}

std::vector<size_t> ItemsChallenging(const std::vector<CheckItem>& items, MistakePattern pattern) {
    std::vector<size_t> indexes;
    for (size_t i = 0; i < items.size(); ++i) {
        if (Predicts(items[i].Item, pattern)) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

std::vector<CheckItem> MakeCommaCheck(Random& random) {
    // Drawn again as a whole until every checked pattern has its own set of items with a predicted
    // wrong answer, so the answers tell the patterns apart.
    for (;;) {
        std::vector<CheckItem> items;
        for (int32_t round = 0; round < ItemsPerPattern; ++round) {
            for (const MistakePattern pattern : Checked) {
                items.push_back({pattern, MakeTargetedTask(pattern, CheckLevel, random)});
            }
        }
        std::set<std::vector<size_t>> signatures;
        for (const MistakePattern pattern : Checked) {
            signatures.insert(ItemsChallenging(items, pattern));
        }
        if (signatures.size() == Checked.size()) {
            // Mixed, so that items of one kind do not follow each other.
            for (size_t i = items.size(); i > 1; --i) {
                std::swap(items[i - 1], items[static_cast<size_t>(random.Next(static_cast<int32_t>(i)))]);
            }
            return items;
        }
    }
}

CheckResult EvaluateCommaCheck(const std::vector<CheckItem>& items, const std::vector<std::string>& answers) {
    CheckResult result;
    result.Total = static_cast<int32_t>(items.size());
    std::set<MistakePattern> toPractise;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string answer = i < answers.size() ? answers[i] : std::string();
        if (IsRight(items[i].Item, answer)) {
            ++result.Right;
            continue;
        }
        // A wrong answer that shows patterns names them; one that shows none (or no answer) leaves
        // open every pattern the item challenges.
        std::vector<MistakePattern> shown = Diagnose(items[i].Item, NormalizeAnswer(answer));
        if (shown.empty()) {
            for (const MistakePattern pattern : Checked) {
                if (Predicts(items[i].Item, pattern)) {
                    shown.push_back(pattern);
                }
            }
        }
        toPractise.insert(shown.begin(), shown.end());
    }
    for (const MistakePattern pattern : Checked) {
        (toPractise.count(pattern) == 0 ? result.CanDo : result.ToPractise).push_back(pattern);
    }
    return result;
}

} // namespace kommaflink
