// SPDX-License-Identifier: MIT
// The NGSIM record reader: a file streamed through its line reader, every line parsed.
#include <cstddef>
#include <cstdint>

#include "import/ngsim_reader.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzzing::writeScratch(".txt", data, size);
    import::NgsimReader reader;
    if (!reader.open(file).empty()) return 0;
    import::NgsimRecord record;
    long previousLine = 0;
    while (reader.next(record)) {
        if (record.line <= previousLine) __builtin_trap();  // records come in file order
        previousLine = record.line;
    }
    return 0;
}
