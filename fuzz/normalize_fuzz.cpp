// NormalizeAnswer on any bytes: no crash; the result keeps a subsequence of the input without
// blanks or brackets; and it equals a slow step-by-step version that erases one character at
// a time, so a faster single pass cannot drift from the steps it stands for.
#include "core/number/TextTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string StepByStep(std::string t) {
    if (t.size() > 1 && t[0] == '+') {
        t.erase(0, 1);
    }
    for (size_t i = 0; i < t.size();) {
        if (t[i] == ' ' || t[i] == '(' || t[i] == ')') {
            t.erase(i, 1);
        } else {
            ++i;
        }
    }
    if (!t.empty()) {
        while (t.size() >= 2 && t[0] == '0' && t[1] != ',' && t[1] != '.') {
            t.erase(0, 1);
        }
        if (t.find(',') != std::string::npos) {
            while (t.back() == '0') {
                t.pop_back();
            }
        }
        if (!t.empty() && t.back() == ',') {
            t.pop_back();
        }
    }
    // Marks first, then removes: a "+" that only comes to stand before a "-" stays.
    std::string marked = t;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] == '+' && t[i + 1] == '-') {
            marked[i] = '\0';
        }
    }
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!(marked[i] == '\0' && t[i] == '+')) {
            out.push_back(t[i]);
        }
    }
    return out;
}

bool IsSubsequence(std::string_view part, std::string_view whole) {
    size_t j = 0;
    for (size_t i = 0; i < whole.size() && j < part.size(); ++i) {
        if (whole[i] == part[j]) {
            ++j;
        }
    }
    return j == part.size();
}

[[noreturn]] void Fail(const char* what, std::string_view input) {
    std::fprintf(stderr, "NormalizeAnswer: %s on \"%s\"\n", what, std::string(input).c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string result = kommaflink::NormalizeAnswer(input);
    if (!IsSubsequence(result, input)) {
        Fail("result is not what is left of the input", input);
    }
    if (result.find_first_of(" ()") != std::string::npos) {
        Fail("blank or bracket left", input);
    }
    if (result != StepByStep(std::string(input))) {
        Fail("differs from the step-by-step version", input);
    }
    return 0;
}
