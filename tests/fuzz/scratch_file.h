// SPDX-License-Identifier: MIT
// A per-process scratch file for fuzz targets whose reader takes a file.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzzing {

inline std::filesystem::path writeScratch(const char* suffix, const std::uint8_t* data,
                                          std::size_t size) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const auto file = folder / ("kymo-fuzz-" + std::to_string(getpid()) + suffix);
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    return file;
}

}  // namespace fuzzing
