// Any bytes as orbo.cfg: the two keys are read without a crash, and a value never holds what
// the cleaning removes or what would split a line. The one-sweep cleaning of keys and values
// gives what repeating the answer cleaning until nothing changes gives.
#include "core/number/TextTools.h"
#include "core/resultlog/Config.h"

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
    // The repeated cleaning costs the length squared: short inputs only.
    if (size <= 512) {
        std::string repeated = kommaflink::NormalizeAnswer(text);
        for (std::string next = kommaflink::NormalizeAnswer(repeated); next != repeated;
             next = kommaflink::NormalizeAnswer(repeated)) {
            repeated = next;
        }
        if (kommaflink::CleanedConfigText(text) != repeated) {
            std::abort();
        }
    }
    return 0;
}
