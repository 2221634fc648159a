// SPDX-License-Identifier: MIT
// The NGSIM records read in chunks on worker threads against the one-line-at-a-time reader, on
// the same text: the first three bytes choose the chunk size, the line limit and the workers,
// so lines straddle chunks and are cut at every place; every step must agree.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/ngsim_chunks.h"
#include "import/ngsim_reader.h"

namespace {

template <typename Reader>
bool sameState(const import::NgsimReader& a, const import::NgsimRecord& ra, const Reader& b,
               const import::NgsimRecord& rb) {
    if (ra.line != rb.line || a.atEnd() != b.atEnd() || a.linesRead() != b.linesRead() ||
        a.fractionRead() != b.fractionRead() ||
        a.problems().summary("line") != b.problems().summary("line"))
        return false;
    for (std::size_t i = 0; i < import::kNgsimColumns; ++i)
        if (std::bit_cast<std::uint64_t>(ra.column[i]) !=
            std::bit_cast<std::uint64_t>(rb.column[i]))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    import::NgsimChunkReader::Options options;
    options.chunkBytes = 16 + data[0] % 100;
    options.lineLimit = 16 + data[1] % 200;
    options.workers = data[2] % 4;
    const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);

    import::NgsimReader lines(options.lineLimit);
    lines.openText(text, "fuzz.txt");
    import::NgsimChunkReader chunks(options);
    chunks.openSource(import::textSource(text), "fuzz.txt");
    import::NgsimRecord record;
    for (;;) {
        if (!sameState(lines, record, chunks, chunks.record())) __builtin_trap();
        const bool more = lines.next(record);
        if (chunks.next() != more) __builtin_trap();
        if (!more) break;
    }
    if (!sameState(lines, record, chunks, chunks.record())) __builtin_trap();
    if (static_cast<bool>(chunks.readStatus()) != static_cast<bool>(lines.readStatus()))
        __builtin_trap();
    return 0;
}
