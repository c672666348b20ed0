// Any bytes as orbo.cfg: the two keys are read without a crash, and a value never holds what
// the cleaning removes or what would split a line.
#include "log/Config.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string_view key : {std::string_view("LogFilePath"), std::string_view("MinimumLog")}) {
        const std::string value = kommaflink::ConfigValueFromText(text, key);
        if (value.size() > size || value.find_first_of("\r\n ()") != std::string::npos) {
            std::abort();
        }
        (void)kommaflink::WholeNumberOrZero(value);
    }
    return 0;
}
