// NormalizeAnswer on any bytes: no crash, and the result is its own canonical form.
#include "decimals/MyTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string once = kommaflink::NormalizeAnswer(input);
    if (kommaflink::NormalizeAnswer(once) != once) {
        std::fprintf(stderr, "NormalizeAnswer not idempotent on \"%s\"\n", std::string(input).c_str());
        std::abort();
    }
    if (once.size() > size) {
        std::abort(); // it only ever removes characters
    }
    return 0;
}
