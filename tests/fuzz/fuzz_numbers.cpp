// SPDX-License-Identifier: MIT
// The number readers and writers: whole-text and leading-number parsing, and the texts of
// what they read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "basic/numtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double lead = basic::leadingNumber(text);
    if (auto whole = basic::parseNumber(text)) {
        // A whole number reads the same as its leading number, and its text reads back.
        if (*whole != lead && !(std::isnan(*whole) && std::isnan(lead))) __builtin_trap();
        const auto back = basic::parseNumber(basic::shortestText(*whole));
        if (!back || *back != *whole) __builtin_trap();
    }
    for (int decimals = 0; decimals <= 2; ++decimals) (void)basic::formatFixed(lead, decimals);
    (void)basic::numberText(lead);
    (void)basic::numberText(static_cast<float>(lead));
    (void)basic::printItem(lead);
    (void)basic::roundTo2HalfEven(lead);
    (void)basic::toIntegerHalfEven(lead);
    return 0;
}
