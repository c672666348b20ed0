// Mistake patterns: for each pattern a table of tasks and answers with hits, near misses, answers
// whose prediction is the right answer, and tasks the pattern does not apply to.

#include "core/diagnosis/Diagnosis.h"
#include "core/number/Decimal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kommaflink {
namespace {

// Builds small tasks by hand and checks which mistake patterns Diagnose names for a given answer.
// The builders take numbers as German decimal texts and fill in the kind and content of a task;
// tables of Case then go through Check, which compares the ids found with the ids expected. Where
// a pattern must stay silent because its prediction would be the right answer, the tests look at
// PredictMistakes itself through Predicts. The last test covers value texts, the pattern table and
// the choice of hint.
Decimal D(const char* text) {
    return ParseDecimal(text);
}

// A op B = C with the gap at 1 (A), 2 (B) or 3 (C); C is checked against A op B.
Task Eq(const char* a, char op, const char* b, const char* c, int32_t gap) {
    // A wrong c fails an expectation with the equation in its message, but the task is still built
    // and returned. A gap other than 3 selects the kind with a gap.
    Task task;
    EquationData eq{D(a), D(b), D(c), Operation::Plus};
    switch (op) {
    case '+':
        eq.Op = Operation::Plus;
        EXPECT_EQ(Compare(Add(eq.A, eq.B), eq.C), 0) << a << op << b;
        task.DrawnKind = gap == 3 ? ExerciseKind::PlusSimple : ExerciseKind::PlusWithGap;
        break;
    case '-':
        eq.Op = Operation::Minus;
        EXPECT_EQ(Compare(Subtract(eq.A, eq.B), eq.C), 0) << a << op << b;
        task.DrawnKind = gap == 3 ? ExerciseKind::MinusSimple : ExerciseKind::MinusWithGap;
        break;
    case 'x':
        eq.Op = Operation::Times;
        EXPECT_EQ(Compare(Multiply(eq.A, eq.B), eq.C), 0) << a << op << b;
        task.DrawnKind = gap == 3 ? ExerciseKind::TimesSimple : ExerciseKind::TimesWithGap;
        break;
    default:
        eq.Op = Operation::Divide;
        // Checked as B × C = A, which needs no division and so no quotient that has to end.
        EXPECT_EQ(Compare(Multiply(eq.B, eq.C), eq.A), 0) << a << op << b;
        task.DrawnKind = gap == 3 ? ExerciseKind::DivideSimple : ExerciseKind::DivideWithGap;
        break;
    }
    task.GapPosition = gap;
    task.Content = eq;
    return task;
}

// An expression from its tokens: numbers, operators and brackets as one-character texts.
Task Expr(ExerciseKind kind, const std::vector<std::string>& items, const char* value) {
    // Unlike Eq, this does not check value against the items, so the caller has to pass the right
    // result.
    ExpressionData expression;
    for (const std::string& item : items) {
        ExpressionToken token;
        if (item == "(") {
            token.Kind = ExpressionToken::Type::Open;
        } else if (item == ")") {
            token.Kind = ExpressionToken::Type::Close;
        } else if (item == "+" || item == "-" || item == "x" || item == ":") {
            // The minus counts as an operator only when it is the whole item; "-2" would go on to
            // be parsed as a number.
            token.Kind = ExpressionToken::Type::Operator;
            token.Operator = item[0];
        } else {
            // Anything that is no bracket or operator lands here, with the token's Kind left at
            // its default.
            token.Number = D(item.c_str());
        }
        expression.Tokens.push_back(token);
    }
    expression.Value = D(value);
    Task task;
    task.DrawnKind = kind;
    task.Content = expression;
    return task;
}

Task Cmp(const char* left, const char* right) {
    Task task;
    task.DrawnKind = ExerciseKind::Comparison;
    task.Content = ComparisonData{D(left), D(right)};
    return task;
}

// places counts digits after the comma: Round("8,7654", 2) asks for hundredths.
Task Round(const char* number, int32_t places) {
    Task task;
    task.DrawnKind = ExerciseKind::RoundMixed;
    task.Content = RoundingData{D(number), places};
    return task;
}

// place counts from the comma to the right: in 0,34567, place 2 is the 4.
Task Place(const char* number, int32_t place) {
    Task task;
    task.DrawnKind = ExerciseKind::PlaceValue;
    task.Content = PlaceValueData{D(number), place};
    return task;
}

Task Frac(int32_t whole, int32_t numerator, int32_t denominator) {
    Task task;
    task.DrawnKind = ExerciseKind::FractionToDecimal;
    task.Content = FractionData{FractionPicture{whole, numerator, denominator}};
    return task;
}

// The steps are ten times finer than the labels, hence labelExponent - 1: Line(37, -1) labels
// tenths, and its target is 37 × 10^-2 = 0,37.
Task Line(int32_t targetSteps, int32_t labelExponent) {
    Task task;
    task.DrawnKind = ExerciseKind::NumberLineRead;
    NumberLineData data;
    data.Target = MakeDecimal(targetSteps, labelExponent - 1);
    data.Picture = NumberLinePicture{0, labelExponent, targetSteps, 6};
    task.Content = data;
    return task;
}

// An empty ids means that the answer must show no pattern at all; otherwise the set must match
// exactly, so an extra pattern fails the case too.
struct Case {
    const char* what;
    Task task;
    const char* answer; // as NormalizeAnswer leaves it
    std::set<std::string> ids;
};

// A set makes the comparison independent of the order in which patterns come, so these tests do
// not notice a changed order or a pattern named twice.
std::set<std::string> Ids(const std::vector<MistakePattern>& patterns) {
    std::set<std::string> ids;
    for (MistakePattern p : patterns) {
        ids.insert(std::string(PatternId(p)));
    }
    return ids;
}

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT, so one failing case does not hide those after it; what tells
        // them apart in the message.
        EXPECT_EQ(Ids(Diagnose(c.task, c.answer)), c.ids) << c.what << ", answer " << c.answer;
    }
}

// Looks at the predictions before any answer is compared. Diagnose alone could not show that a
// pattern was withheld because its value is the right one.
bool Predicts(const Task& task, MistakePattern pattern) {
    for (const MistakePrediction& p : PredictMistakes(task)) {
        if (p.Pattern == pattern) {
            return true;
        }
    }
    return false;
}

// Comma-separates works on both sides of the comma alone: 7,45 - 2,3 gives 7 - 2 = 5 and 45 - 3 =
// 42, so 5,42. Misaligned places put the last digits under each other: 745 - 23 = 722, so 7,22. In
// 7,3 - 2,45 the fraction part would be 3 - 45, below zero, and the first pattern makes no
// prediction.
TEST(DiagnosisTest, CommaSeparatesAndPlacesMisaligned) {
    Check({
        {"5,4 + 6,13", Eq("5,4", '+', "6,13", "11,53", 3), "11,17", {"comma-separates"}},
        {"7,45 - 2,3", Eq("7,45", '-', "2,3", "5,15", 3), "5,42", {"comma-separates"}},
        {"4,2 x 4,2", Eq("4,2", 'x', "4,2", "17,64", 3), "16,4", {"comma-separates"}},
        {"a missing fraction part is 0", Eq("5", '+', "2,3", "7,3", 3), "7,3", {}},
        {"5,7 + 7,4: 12,11 is no carry mistake",
         Eq("5,7", '+', "7,4", "13,1", 3),
         "12,11",
         {"comma-separates"}},
        {"near miss", Eq("5,4", '+', "6,13", "11,53", 3), "11,18", {}},
        {"the gap is not the result", Eq("5,4", '+', "6,13", "11,53", 2), "11,17", {}},
        {"fraction part would be negative", Eq("7,3", '-', "2,45", "4,85", 3), "5,42", {}},
        {"negative numbers", Eq("-5,4", '+', "-6,13", "-11,53", 3), "-11,17", {}},
        {"3,4 + 1,25", Eq("3,4", '+', "1,25", "4,65", 3), "1,59", {"places-misaligned"}},
        {"7,45 - 2,3", Eq("7,45", '-', "2,3", "5,15", 3), "7,22", {"places-misaligned"}},
        {"equal places give no misalignment", Eq("3,4", '+', "1,2", "4,6", 3), "4,6", {}},
        {"misaligned needs the result asked", Eq("3,4", '+', "1,25", "4,65", 2), "1,59", {}},
        {"not for products", Eq("3,4", 'x', "1,25", "4,25", 3), "4,25", {}},
    });
    // 1,2 + 3,4: the comma-separates prediction is the right answer, so the pattern says nothing.
    EXPECT_FALSE(Predicts(Eq("1,2", '+', "3,4", "4,6", 3), MistakePattern::CommaSeparates));
    // Here the parts give 1 + 3 = 4 and 2 + 45 = 47, so 4,47 differs from 4,65 and the prediction
    // stays.
    EXPECT_TRUE(Predicts(Eq("1,2", '+', "3,45", "4,65", 3), MistakePattern::CommaSeparates));
}

// The right value may be shifted by up to three places either way, and the cases test both edges:
// 3,6 answered 3600 or 0,0036 is a hit, 36000 or 0,00036 is not. With the gap at A the shift
// starts from 1,2, not from the result 3,6. The answer 0,6 for 0,3 x 0,2 = 0,06 belongs to two
// patterns, as 3 x 2 = 6 behind the comma gives it as well.
TEST(DiagnosisTest, CommaMisplaced) {
    Check({
        {"0,3 x 0,2 also separates",
         Eq("0,3", 'x', "0,2", "0,06", 3),
         "0,6",
         {"comma-separates", "comma-misplaced"}},
        {"2,5 x 10 answered 2,5 (k = -1)", Eq("2,5", 'x', "10", "25", 3), "2,5", {"comma-misplaced"}},
        {"k = -3", Eq("1,2", 'x', "3", "3,6", 3), "0,0036", {"comma-misplaced"}},
        {"k = -4 is too far", Eq("1,2", 'x', "3", "3,6", 3), "0,00036", {}},
        {"k = 3", Eq("1,2", 'x', "3", "3,6", 3), "3600", {"comma-misplaced"}},
        {"k = 4 is too far", Eq("1,2", 'x', "3", "3,6", 3), "36000", {}},
        {"the gap's value, gap at a", Eq("1,2", 'x', "3", "3,6", 1), "12", {"comma-misplaced"}},
        {"equal places: not misaligned, misplaced",
         Eq("3,4", '+', "1,2", "4,6", 3),
         "0,46",
         {"comma-misplaced"}},
        {"trailing zeros do not matter", Eq("1,2", 'x', "3", "3,6", 3), "36", {"comma-misplaced"}},
    });
    EXPECT_FALSE(Predicts(Eq("0", '+', "0", "0", 3), MistakePattern::CommaMisplaced)); // 0 × 10^k is 0
}

// One lost carry takes away one unit of the next place: 13,1 becomes 12,1 or 3,1, and with both
// lost 2,1. A forgotten borrow adds one instead: 7,23 becomes 8,23 or 17,23. The smaller digit
// taken from the larger, place by place in 10,03 - 02,80, gives 12,83. For 5,2 - 1,7 both ways of
// losing the borrow lead to 4,5, and the pattern is still named once.
TEST(DiagnosisTest, CarryAndBorrowDropped) {
    Check({
        {"5,7 + 7,4 carry into ones", Eq("5,7", '+', "7,4", "13,1", 3), "12,1", {"carry-dropped"}},
        {"5,7 + 7,4 carry into tens", Eq("5,7", '+', "7,4", "13,1", 3), "3,1", {"carry-dropped"}},
        {"5,7 + 7,4 every carry", Eq("5,7", '+', "7,4", "13,1", 3), "2,1", {"carry-dropped"}},
        {"no carry, nothing dropped", Eq("1,2", '+', "3,4", "4,6", 3), "3,6", {}},
        {"carry in a gap task", Eq("5,7", '+', "7,4", "13,1", 1), "12,1", {}},
        {"5,2 - 1,7", Eq("5,2", '-', "1,7", "3,5", 3), "4,5", {"borrow-dropped"}},
        {"10,03 - 2,8 borrow from ones", Eq("10,03", '-', "2,8", "7,23", 3), "8,23", {"borrow-dropped"}},
        {"10,03 - 2,8 borrow from tens", Eq("10,03", '-', "2,8", "7,23", 3), "17,23", {"borrow-dropped"}},
        {"10,03 - 2,8 smaller from larger", Eq("10,03", '-', "2,8", "7,23", 3), "12,83", {"borrow-dropped"}},
        {"no borrow", Eq("7,45", '-', "2,3", "5,15", 3), "6,15", {}},
        {"not for sums", Eq("5,2", '+', "1,7", "6,9", 3), "7,9", {}},
    });
    // Without a borrow, taking the smaller digit from the larger is the right subtraction.
    EXPECT_FALSE(Predicts(Eq("7,45", '-', "2,3", "5,15", 3), MistakePattern::BorrowDropped));
}

// The inverse mistake uses the printed sign on the two known numbers: 0,4 x _ = 1,2 gives 0,4 x
// 1,2 = 0,48, and _ : 4 = 0,3 gives 0,3 : 4 = 0,075. A lost sign is only a pattern when the task
// shows a negative number, so -3,8 for 2,5 + 1,3 gets nothing.
TEST(DiagnosisTest, InverseOperationAndSignDropped) {
    Check({
        {"2,5 + _ = 3,8", Eq("2,5", '+', "1,3", "3,8", 2), "6,3", {"inverse-operation"}},
        {"_ - 1,3 = 2,5", Eq("3,8", '-', "1,3", "2,5", 1), "1,2", {"inverse-operation"}},
        {"0,4 x _ = 1,2", Eq("0,4", 'x', "3", "1,2", 2), "0,48", {"inverse-operation"}},
        {"_ : 4 = 0,3", Eq("1,2", ':', "4", "0,3", 1), "0,075", {"inverse-operation"}},
        {"the result asked", Eq("2,5", '+', "1,3", "3,8", 3), "6,3", {}},
        {"(-2,5) + 1,3", Eq("-2,5", '+', "1,3", "-1,2", 3), "1,2", {"sign-dropped"}},
        {"(-0,3) x (-0,2)", Eq("-0,3", 'x', "-0,2", "0,06", 3), "-0,06", {"sign-dropped"}},
        {"no negative number", Eq("2,5", '+', "1,3", "3,8", 3), "-3,8", {}},
    });
    // a - _ = c and a : _ = c: the inverse prediction is the right answer.
    EXPECT_FALSE(Predicts(Eq("3,8", '-', "1,3", "2,5", 2), MistakePattern::InverseOperation));
    // 1,2 : 0,3 = 4 is just what belongs in the gap, as 3,8 - 2,5 = 1,3 is above.
    EXPECT_FALSE(Predicts(Eq("1,2", ':', "4", "0,3", 2), MistakePattern::InverseOperation));
    // 0,3 : 7 has no finite decimal: no prediction.
    EXPECT_FALSE(Predicts(Eq("2,1", ':', "7", "0,3", 1), MistakePattern::InverseOperation));
}

TEST(DiagnosisTest, Expressions) {
    // Left to right this reads (3,7 + 0,5) x 4 = 16,8, while the right value is 3,7 + 2 = 5,7.
    const Task order = Expr(ExerciseKind::OrderOfOperations, {"3,7", "+", "0,5", "x", "4"}, "5,7");
    // Without its brackets this is 0,5 + 1,3 x 2 - 1 = 2,1 instead of 1,8 x 2 - 1 = 2,6.
    const Task brackets =
        Expr(ExerciseKind::Brackets, {"(", "0,5", "+", "1,3", ")", "x", "2", "-", "1"}, "2,6");
    Check({
        {"3,7 + 0,5 x 4 left to right", order, "16,8", {"left-to-right"}},
        {"near miss", order, "16,7", {}},
        {"(0,5 + 1,3) x 2 - 1 without brackets", brackets, "2,1", {"brackets-ignored"}},
        {"brackets: left to right is no pattern there", brackets, "2,6", {}},
        {"a division that does not come out",
         Expr(ExerciseKind::OrderOfOperations, {"1", "+", "2", ":", "0,3"}, "7,6"),
         "1",
         {}},
    });
    // Left to right gives the right value when the product comes first.
    EXPECT_TRUE(
        PredictMistakes(Expr(ExerciseKind::OrderOfOperations, {"0,5", "x", "4", "+", "3,7"}, "5,7")).empty());
    // A plain sum has neither brackets nor a product to take in the wrong order, so no prediction
    // is expected.
    EXPECT_TRUE(PredictMistakes(Expr(ExerciseKind::CleverAddition, {"34,7", "+", "5,3"}, "40")).empty());
}

// The answer is the sign chosen between the two numbers. For 2,35 and 2,5 the right sign is "<",
// so ">" takes the number with more places for the larger; for 2,4 and 2,45 it takes the one with
// fewer. Both patterns need equal whole parts, which is why 3,4 and 2,56 give nothing. An "="
// counts as zeros-ignored when the digits agree without their zeros, as 39 and 39 in 0,039 and
// 0,0039.
TEST(DiagnosisTest, Comparisons) {
    Check({
        {"2,35 ? 2,5", Cmp("2,35", "2,5"), ">", {"longer-is-larger"}},
        {"2,5 ? 2,35", Cmp("2,5", "2,35"), "<", {"longer-is-larger"}},
        {"2,5 ? 2,05", Cmp("2,5", "2,05"), "<", {"longer-is-larger"}},
        {"2,4 ? 2,45", Cmp("2,4", "2,45"), ">", {"shorter-is-larger"}},
        {"2,4 ? 2,35", Cmp("2,4", "2,35"), "<", {"longer-is-larger"}},
        {"other whole parts", Cmp("3,4", "2,56"), "<", {}},
        {"0,039 ? 0,0039", Cmp("0,039", "0,0039"), "=", {"zeros-ignored"}},
        {"0,039 ? 0,0039 longer", Cmp("0,039", "0,0039"), "<", {"longer-is-larger"}},
        {"other digits", Cmp("2,35", "2,5"), "=", {}},
        {"other signs", Cmp("-0,5", "0,05"), "=", {}},
        {"no sign", Cmp("2,35", "2,5"), "3", {}},
    });
    // 2,45 ? 2,4: saying the longer is larger is right here.
    EXPECT_FALSE(Predicts(Cmp("2,45", "2,4"), MistakePattern::LongerIsLarger));
    // The right sign here is ">", so the "<" of this pattern is a real mistake and stays.
    EXPECT_TRUE(Predicts(Cmp("2,45", "2,4"), MistakePattern::ShorterIsLarger));
}

TEST(DiagnosisTest, RoundingPlaceValueFractionsNumberLine) {
    Check({
        {"8,7654 to hundredths cut", Round("8,7654", 2), "8,76", {"truncated"}},
        {"8,7654 to tenths", Round("8,7654", 2), "8,8", {"wrong-place"}},
        {"8,7654 to thousandths", Round("8,7654", 2), "8,765", {"wrong-place"}},
        {"0,25 to ones", Round("0,25", 1), "0", {"wrong-place"}},
        {"2,9961 to hundredths", Round("2,9961", 2), "2,99", {"truncated"}},
        {"near miss", Round("8,7654", 2), "8,78", {}},
        {"0,34567 hundredths", Place("0,34567", 2), "3", {"neighbour-place"}},
        {"0,34567 hundredths, right", Place("0,34567", 2), "5", {"neighbour-place"}},
        {"0,34567 tenths, ones", Place("0,34567", 1), "0", {"neighbour-place"}},
        {"0,34567 hundredths, far", Place("0,34567", 2), "6", {}},
        {"3/10", Frac(0, 3, 10), "3,1", {"fraction-digits"}},
        {"7/100", Frac(0, 7, 100), "7,1", {"fraction-digits"}},
        {"7/100 read as tenths", Frac(0, 7, 100), "0,7", {}},
        {"3/4 as 3,4", Frac(0, 3, 4), "3,4", {"fraction-digits"}},
        {"3/4 as 0,3", Frac(0, 3, 4), "0,3", {"fraction-digits"}},
        {"0,37 read in tenths", Line(37, -1), "3,7", {"scale-misread"}},
        {"0,37 read in thousandths", Line(37, -1), "0,037", {"scale-misread"}},
        {"0,37 read as 37", Line(37, -1), "37", {}},
    });
    // 0,1234 to thousandths: cutting off is right there.
    EXPECT_FALSE(Predicts(Round("0,1234", 3), MistakePattern::Truncated));
    // 2,9961 to hundredths is 3,00, as is rounding to tenths.
    EXPECT_EQ(Ids(Diagnose(Round("2,9961", 2), "3")), std::set<std::string>{});
}

// 11,17 would be a hit for this task, so "11.17" and "11,17,1" show that a malformed text is
// refused and not read in part. The last text has 20 digits, more than a 64-bit mantissa holds.
TEST(DiagnosisTest, AnswersThatCannotBeDiagnosed) {
    const Task task = Eq("5,4", '+', "6,13", "11,53", 3);
    for (const char* answer : {"", ",17", "11,17,1", "-", "11.17", "1+1", "99999999999999999999"}) {
        EXPECT_TRUE(Diagnose(task, answer).empty()) << answer;
    }
    // The right answer, however it is written, shows no mistake.
    EXPECT_TRUE(Diagnose(task, "11,53").empty());
    EXPECT_TRUE(Diagnose(Cmp("2,35", "2,5"), "<").empty());
    // The same picture as Line(37, -1), but of the kind answered by showing the place: the kind,
    // not the content, decides that there is nothing to predict.
    Task click;
    click.DrawnKind = ExerciseKind::NumberLineShow;
    click.Content = NumberLineData{MakeDecimal(37, -2), NumberLinePicture{0, -1, 37, 6}, 0};
    EXPECT_TRUE(PredictMistakes(click).empty());
}

// Equal values must give equal texts whatever their exponent: 15 × 10^-1 and 150 × 10^-2 are both
// "1,5", a positive exponent writes out its zeros, and zero loses its places.
TEST(DiagnosisTest, ValueTextAndHints) {
    const struct {
        int64_t mantissa;
        int32_t exponent;
        const char* text;
    } values[] = {{15, -1, "1,5"}, {150, -2, "1,5"}, {-7, -2, "-0,07"}, {5, 2, "500"},
                  {0, -3, "0"},    {100, -2, "1"},   {-1, 0, "-1"},     {123456, -4, "12,3456"}};
    for (const auto& v : values) {
        EXPECT_EQ(ValueText(v.mantissa, v.exponent), v.text);
    }
    std::set<std::string_view> ids;
    for (const MistakePatternRow& row : MistakePatterns) {
        EXPECT_FALSE(row.Hint.empty()) << row.Id;
        // insert reports false for an id already seen. Ids must be unique, or PatternOfId could
        // not lead back to each row.
        EXPECT_TRUE(ids.insert(row.Id).second) << row.Id;
        EXPECT_EQ(PatternOfId(row.Id), row.Pattern);
    }
    // No pattern gives an empty hint, and several patterns give a single one, here that of
    // CommaSeparates.
    EXPECT_EQ(HintFor({}), "");
    EXPECT_EQ(HintFor({MistakePattern::CommaSeparates, MistakePattern::CommaMisplaced}),
              PatternHint(MistakePattern::CommaSeparates));
}

} // namespace
} // namespace kommaflink
