// SPDX-License-Identifier: MIT
// The track-file readers on text in memory: parameters.txt from any text, and a track file
// record by record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/track_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)import::parseTrackParameters(text, "parameters.txt");
    import::TrackFile track;
    track.openText(text, "rw1.txt", 10);
    import::TrackRecord record;
    while (import::readTrackRecord(track, record))
        if (record.lane < 1 || record.lane > 7) __builtin_trap();
    return 0;
}
