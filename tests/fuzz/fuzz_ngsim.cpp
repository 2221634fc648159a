// SPDX-License-Identifier: MIT
// The NGSIM record reader on text in memory, read as a file of that content would be: every
// line parsed, records in file order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/ngsim_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    import::NgsimReader reader;
    reader.openText(text, "fuzz.txt");
    import::NgsimRecord record;
    long previousLine = 0;
    while (reader.next(record)) {
        if (record.line <= previousLine) __builtin_trap();  // records come in file order
        previousLine = record.line;
    }
    if (reader.fractionRead() > 1) __builtin_trap();
    return 0;
}
