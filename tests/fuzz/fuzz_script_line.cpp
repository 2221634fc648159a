// SPDX-License-Identifier: MIT
// The script-line parser: tokens, indexed names and colour answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/script_ui.h"
#include "script/tokens.h"

// The line is split first, then each token goes on its own to the index and colour parsers; an
// empty input is an empty line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const app::script::Tokens tokens = app::script::splitLine(line);
    for (const std::string& token : tokens.items) {
        (void)app::script::splitIndex(token);
        // A token that is no colour passes; one that parses must lie in 0 to 256^3 - 1, so
        // 16777216 would trap.
        if (auto colour = app::script::parseColourAnswer(token))
            if (*colour < 0 || *colour > 16777215) __builtin_trap();
    }
    return 0;
}
