/*
 * Turns texts shown to the user back into exact fractions and replays seeded runs of tasks, so
 * that tests can check the arithmetic without the decimal code that produced it. ParseShownNumber
 * yields a Rational, and ExpressionEvaluator uses it for each number token while it works through
 * a whole expression by recursive descent. RunTasks builds a RunState from RunSettings, then
 * alternates between making a task and handing the state to a callback. One random generator
 * serves the whole run, so a seed fixes the sequence of tasks.
 */
#pragma once
// Helpers of the task tests: reading the shown texts back as exact numbers, independently of the
// decimal module, and running the dispatcher over a run of tasks.

#include "core/exercise/TaskGenerator.h"
#include "core/number/Random.h"
#include "core/session/RunRules.h"
#include "core/session/RunState.h"

#include <cctype>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink::tasktest {

// An exact rational number, always reduced, denominator above 0.
struct Rational {
    int64_t Num = 0;
    int64_t Den = 1;

    // Moves the sign to the numerator and divides by the greatest common divisor: (3, -6) becomes
    // (-3, 6) and then -1/2. Zero ends up as 0/1, since gcd(0, den) is den. Equality compares the
    // fields directly and relies on this single form for each value.
    static Rational Make(int64_t num, int64_t den) {
        if (den == 0) {
            throw std::domain_error("division by zero");
        }
        if (den < 0) {
            num = -num;
            den = -den;
        }
        const int64_t g = std::gcd(num < 0 ? -num : num, den);
        return g == 0 ? Rational{0, 1} : Rational{num / g, den / g};
    }
    friend Rational operator+(Rational a, Rational b) {
        // The products are formed in int64_t before Make reduces them, so operands must stay small
        // enough for the unreduced numerator and denominator to fit.
        return Make(a.Num * b.Den + b.Num * a.Den, a.Den * b.Den);
    }
    friend Rational operator-(Rational a, Rational b) {
        return Make(a.Num * b.Den - b.Num * a.Den, a.Den * b.Den);
    }
    friend Rational operator*(Rational a, Rational b) { return Make(a.Num * b.Num, a.Den * b.Den); }
    // Dividing by zero puts 0 in the denominator, and Make throws std::domain_error.
    friend Rational operator/(Rational a, Rational b) { return Make(a.Num * b.Den, a.Den * b.Num); }
    friend bool operator==(Rational a, Rational b) { return a.Num == b.Num && a.Den == b.Den; }
    // Cross-multiplying keeps the direction of the comparison because both denominators are above
    // 0.
    friend bool operator<(Rational a, Rational b) { return a.Num * b.Den < b.Num * a.Den; }
    bool IsWhole() const { return Den == 1; }
    std::string ToString() const { return std::to_string(Num) + "/" + std::to_string(Den); }
};

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a shown number: "12", "-0,5", "(-0,5)", "0,000 21" (blanks between digit groups after
// the comma). Returns nothing for any other text.
inline std::optional<Rational> ParseShownNumber(std::string_view text) {
    // The brackets go first, because the minus sign stands inside them: "(-0,5)" becomes "-0,5".
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
    }
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || !IsDigit(text.front())) {
        return std::nullopt;
    }
    int64_t num = 0;
    int64_t den = 1;
    bool afterComma = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            // All digits collect in one integer while den grows tenfold per digit after the comma:
            // "0,000 21" gives 21 / 100000, and "-0,5" gives -5 / 10, reduced to -1/2.
            num = num * 10 + (c - '0');
            if (afterComma) {
                den *= 10;
            }
        } else if (c == ',' && !afterComma && i + 1 < text.size()) {
            afterComma = true;
        } else if (c == ' ' && afterComma && i + 1 < text.size() && IsDigit(text[i + 1])) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    return Rational::Make(negative ? -num : num, den);
}

// Counts the digits after the first comma and skips blanks and brackets, so "0,000 21" has 5
// places and "(-0,5)" has 1. Trailing zeros count, since the text matters here and not the value.
inline int32_t ShownDecimalPlaces(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return 0;
    }
    int32_t places = 0;
    for (size_t i = comma + 1; i < text.size(); ++i) {
        places += IsDigit(text[i]) ? 1 : 0;
    }
    return places;
}

// Evaluates an expression text of the kinds 511/512 ("0,5 x 4 + 3,7", "(0,5 + 1,3) : 0,3 - 2")
// with the usual order of operations. Every quotient is handed to onDivision.
class ExpressionEvaluator {
public:
    // The text is split right away, so an unknown character throws from the constructor. An empty
    // onDivision is allowed and means no reports.
    explicit ExpressionEvaluator(std::string_view text, std::function<void(Rational)> onDivision = {})
        : onDivision_(std::move(onDivision)) {
        Tokenize(text);
    }

    // Good for one call per object: pos_ stays behind the last token, so a second call throws.
    // Tokens left over, such as a stray ")", are an error too.
    Rational Evaluate() {
        const Rational value = Sum();
        if (pos_ != tokens_.size()) {
            throw std::runtime_error("unexpected token " + tokens_[pos_]);
        }
        return value;
    }

    const std::vector<std::string>& Tokens() const { return tokens_; }

private:
    void Tokenize(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == ' ') {
                ++i;
            } else if (IsDigit(c)) {
                size_t j = i;
                // A blank belongs to the number if a digit follows, which keeps "0,000 21" in one
                // token; in "0,5 x 4" the number ends before the blank.
                while (j < text.size() && (IsDigit(text[j]) || text[j] == ',' ||
                                           (text[j] == ' ' && j + 1 < text.size() && IsDigit(text[j + 1])))) {
                    ++j;
                }
                tokens_.emplace_back(text.substr(i, j - i));
                i = j;
            } else if (c == '+' || c == '-' || c == 'x' || c == ':' || c == '(' || c == ')') {
                tokens_.emplace_back(1, c);
                ++i;
            } else {
                throw std::runtime_error("unexpected character in " + std::string(text));
            }
        }
    }
    const std::string* Peek() const { return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr; }
    // Works from left to right, so 5 - 2 - 1 gives 2. Each operand comes from Product, which makes
    // x and : bind tighter: "0,5 x 4 + 3,7" is 2 + 3,7 = 57/10.
    Rational Sum() {
        Rational value = Product();
        while (Peek() != nullptr && (*Peek() == "+" || *Peek() == "-")) {
            const bool plus = tokens_[pos_++] == "+";
            const Rational next = Product();
            value = plus ? value + next : value - next;
        }
        return value;
    }
    Rational Product() {
        Rational value = Primary();
        while (Peek() != nullptr && (*Peek() == "x" || *Peek() == ":")) {
            const bool times = tokens_[pos_++] == "x";
            const Rational next = Primary();
            value = times ? value * next : value / next;
            // Reports the running quotient, not just the final value: 8 : 2 : 2 reports 4 and then
            // 2.
            if (!times && onDivision_) {
                onDivision_(value);
            }
        }
        return value;
    }
    Rational Primary() {
        if (Peek() == nullptr) {
            throw std::runtime_error("expression ends early");
        }
        if (*Peek() == "(") {
            ++pos_;
            const Rational value = Sum();
            if (Peek() == nullptr || *Peek() != ")") {
                throw std::runtime_error("missing )");
            }
            ++pos_;
            return value;
        }
        // A minus is a token of its own, so a signed number such as "(-0,5)" ends here with an
        // exception; expressions must use unsigned numbers.
        const auto number = ParseShownNumber(tokens_[pos_]);
        if (!number) {
            throw std::runtime_error("not a number: " + tokens_[pos_]);
        }
        ++pos_;
        return *number;
    }

    std::vector<std::string> tokens_;
    size_t pos_ = 0;
    std::function<void(Rational)> onDivision_;
};

// The tests fill this by position, so the order of the fields is part of its use.
struct RunSettings {
    int32_t Kind = 101; // the kind's code, as the tables of cases write it
    int32_t Level = 1;
    bool Negative = false;
    int32_t Correct = 0;
    int32_t Wrong = 0;
};

// Starts a run as the exercise window does and makes count tasks in a row; onTask sees the state
// after each task together with the NoRepeatKey of the task before.
inline void
RunTasks(const RunSettings& settings, uint64_t seed, int32_t count,
         const std::function<void(const RunState&, const std::string& previousLeft, int32_t index)>& onTask) {
    Random random(seed);
    RunState state;
    // The code must be one of the kind table, because the optional is dereferenced unchecked.
    state.Kind = *KindOfCode(settings.Kind);
    state.Level = settings.Level;
    state.NegativeNumbers = settings.Negative;
    state.CorrectCount = settings.Correct;
    state.WrongCount = settings.Wrong;
    state.AnswerButtonCount = LayoutOf(state.Kind) == TaskLayout::Comparison ? 3 : 0;
    for (int32_t i = 0; i < count; ++i) {
        // Copied before the call, since MakeNextTask replaces PreviousKey with the key of the new
        // task.
        const std::string previous = state.PreviousKey;
        MakeNextTask(state, random);
        onTask(state, previous, i);
    }
}

} // namespace kommaflink::tasktest
