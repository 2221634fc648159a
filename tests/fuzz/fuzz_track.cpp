// SPDX-License-Identifier: MIT
// The track-file readers: parameters.txt from any text, and a track file record by record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/track_reader.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)import::parseTrackParameters(text, "parameters.txt");
    const auto file = fuzzing::writeScratch(".rw", data, size);
    import::TrackFile track;
    if (!track.open(file, 10).empty()) return 0;
    import::TrackRecord record;
    while (import::readTrackRecord(track, record))
        if (record.lane < 1 || record.lane > 7) __builtin_trap();
    return 0;
}
