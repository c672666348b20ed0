// Two number texts separated by "|": reading never throws, arithmetic either throws
// std::overflow_error or gives results that are consistent with each other.
#include "core/number/Decimal.h"
#include "core/number/TextTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace kommaflink;

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

bool TextsCurrent(const Decimal& n) {
    Decimal fresh = n;
    UpdateText(fresh);
    return fresh.text == n.text && fresh.bracketText == n.bracketText;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) {
        return 0; // long texts only make long display texts
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t bar = input.find('|');
    const std::string_view textA = input.substr(0, bar);
    const std::string_view textB = bar == std::string_view::npos ? input : input.substr(bar + 1);

    Decimal a;
    Decimal b;
    a = ParseDecimal(textA); // must not throw
    b = ParseDecimal(textB);
    Check(TextsCurrent(a) && TextsCurrent(b));

    // The display text reads back to the same value.
    Decimal again;
    again = ParseDecimal(RemoveChars(a.text, " "));
    Check(Compare(a, again) == 0);

    try {
        const int32_t ab = Compare(a, b);
        Check(Compare(b, a) == -ab);
        Check(Compare(a, a) == 0);
    } catch (const std::overflow_error&) {
    }

    try {
        Decimal sum;
        sum = Add(a, b);
        Check(TextsCurrent(sum));
        Decimal back;
        back = Subtract(sum, b); // (a + b) - b has the value of a
        Check(Compare(back, a) == 0);
    } catch (const std::overflow_error&) {
    }

    try {
        Decimal product;
        product = Multiply(a, b);
        Check(TextsCurrent(product));
    } catch (const std::overflow_error&) {
    }
    return 0;
}
