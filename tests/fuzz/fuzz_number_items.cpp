// SPDX-License-Identifier: MIT
// The record scanners' reading of a number against std::from_chars: the same verdict and the
// same double, bit for bit, for every item of the input.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/number_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // The whole input as one item, then each item of it.
    for (std::string_view item = rest;; item = import::firstItem(rest, rest)) {
        double fast = 0, plain = 0;
        const bool a = import::readNumber(item, fast);
        const bool b = import::readNumberByFromChars(item, plain);
        if (a != b) __builtin_trap();
        if (a && std::bit_cast<std::uint64_t>(fast) != std::bit_cast<std::uint64_t>(plain))
            __builtin_trap();
        if (rest.empty()) break;
    }
    return 0;
}
