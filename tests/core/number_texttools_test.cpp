#include "core/number/TextCut.h"
#include "core/number/TextTools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace kommaflink {
namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

TEST(NormalizeAnswer, CanonicalForms) {
    const TextCase cases[] = {
        {"0,50", "0,5"},
        {"00,5", "0,5"},
        {"007", "7"},
        {"0", "0"},
        {"000", "0"},
        {"50", "50"}, // no comma: trailing zeros stay
        {"2,500", "2,5"},
        {"2,000", "2"},
        {"5,", "5"},
        {"0,0", "0"},
        {",5", ",5"}, // no 0 is added in front
        {",0", ""},
        {",", ""},
        {"+7", "7"},
        {"+", "+"},
        {"+-5", "-5"},
        {"3+-2", "3-2"},
        {"(-1,5)", "-1,5"},
        {"1 234,567 8", "1234,5678"},
        {"-007", "-007"}, // zeros after a minus stay
        {"-0,50", "-0,5"},
        {"0.5", "0.5"}, // a point is no decimal separator
        {"", ""},
        // Zeros that a comma or a sign protects, or not.
        {"100,0", "100"}, // the comma protects the integer's zeros
        {"0-1,50", "-1,5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeAnswer(c.input), c.expected) << "input \"" << c.input << "\"";
    }
}

TEST(NormalizeAnswer, EquivalentAnswersMeet) {
    for (const char* text : {"3", "3,0", "03", "3,00", "+3", "(3)", "003,000"}) {
        EXPECT_EQ(NormalizeAnswer(text), "3") << text;
    }
}

// One pass only: what a second pass would still remove stays, so odd texts are not cleaned
// until they happen to equal the answer ("11,4,," is no 11,4).
TEST(NormalizeAnswer, MakesOnePass) {
    const TextCase cases[] = {
        {"11,4,,", "11,4,"},
        {"1,0,", "1,0"},
        {"5,,", "5,"},
        {",0,", ",0"},
        {"1++-2", "1+-2"},
        {"1+++-2", "1++-2"},
        // The plus is only first after the brackets, a blank or a leading zero are gone.
        {"(+5)", "+5"},
        {" +5", "+5"},
        {"0+5", "+5"},
        // The zeros stand before a comma, which is removed afterwards.
        {"+0,50,", "0,50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeAnswer(c.input), c.expected) << "input \"" << c.input << "\"";
    }
}

TEST(GroupDigits, GroupsOfThreeFromTheRight) {
    const std::pair<int32_t, std::string> cases[] = {
        {0, "0"},
        {12, "12"},
        {100, "100"},
        {999, "999"},
        {1000, "1 000"},
        {123456, "123 456"},
        {1234567, "1 234 567"},
        {std::numeric_limits<int32_t>::max(), "2 147 483 647"},
        // Not passed by the program, but must not misbehave.
        {-1000, "-1 000"},
        {std::numeric_limits<int32_t>::min(), "-2 147 483 648"},
    };
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(GroupDigits(n), expected) << n;
    }
}

TEST(TextTools, BlanksRemoveCharsHasComma) {
    EXPECT_EQ(Blanks(0), "");
    EXPECT_EQ(Blanks(-3), "");
    EXPECT_EQ(Blanks(3), "   ");

    EXPECT_EQ(RemoveChars("1,5", " ()"), "1,5");
    EXPECT_EQ(RemoveChars(",,1,,", ","), "1");
    EXPECT_EQ(RemoveChars("(-1 234,5)", " ()"), "-1234,5");
    EXPECT_EQ(RemoveChars("abc", ""), "abc");
    // Bytes above 127 (UTF-8 "ä" is C3 A4) are members like any other.
    EXPECT_EQ(RemoveChars("\xC3\xA4x\xC3", "\xC3"), "\xA4x");
    EXPECT_EQ(RemoveChars(std::string("a\0b", 3), std::string("\0", 1)), "ab");

    EXPECT_FALSE(HasComma(""));
    EXPECT_FALSE(HasComma("15"));
    EXPECT_TRUE(HasComma("1,5"));
    EXPECT_TRUE(HasComma(","));
}

} // namespace
} // namespace kommaflink

// Task texts are cut to a number of characters; a cut byte-wise would split "ä" and leave
// malformed UTF-8 in the window and the log.
TEST(CutText, CountsCharactersNotBytes) {
    struct Case {
        std::string_view text;
        std::size_t maxChars;
        std::string_view expected;
    };
    const Case cases[] = {
        {"12,5", 80, "12,5"}, // shorter: unchanged
        {"12,5", 4, "12,5"},  // exactly the limit
        {"12,5", 2, "12"},    // ASCII: as many bytes as characters
        {"äöü", 2, "äö"},     // two-byte characters kept whole
        {"a≈b", 2, "a≈"},     // a three-byte character kept whole
        {"a≈b", 1, "a"},      // and left out whole
        {"", 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kommaflink::CutText(c.text, c.maxChars), c.expected) << c.text << " / " << c.maxChars;
    }
}
