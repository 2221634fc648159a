// SPDX-License-Identifier: MIT
// A generated NGSIM trajectory file for the import benchmarks: vehicles entering over 15
// minutes (every 0.45 s for a million records; more records, denser traffic, so the import's
// default window of 15 minutes reads the whole file at every size) in lanes 1 to 6 at 40 to 70
// ft/s, 500 records (50 s at 10 frames a second) each, laid out like the published files (one
// vehicle's records after another's); about 138 bytes a record.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace bench_support {

inline constexpr int kNgsimRecordsPerVehicle = 500;

// `path`, written with `records` records unless a file of about that size is there already.
inline const std::filesystem::path& writeNgsimFile(const std::filesystem::path& path,
                                                   long records) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) &&
        std::filesystem::file_size(path, ec) > static_cast<std::uintmax_t>(records) * 100)
        return path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) return path;
    const long vehicles = records / kNgsimRecordsPerVehicle;
    const double headwayS = 450000.0 / static_cast<double>(records);  // 0.45 s for 1e6
    for (long v = 0; v < vehicles; ++v) {
        const double entryS = headwayS * static_cast<double>(v);
        const double speed = 40 + static_cast<double>(v * 7 % 31);
        const int lane = 1 + static_cast<int>(v % 6);
        for (int r = 0; r < kNgsimRecordsPerVehicle; ++r) {
            const double t = entryS + 0.1 * r;
            const double y = speed * 0.1 * r;
            std::fprintf(f.get(),
                         "%5ld %6ld %4d %14lld %8.3f %9.3f %12.3f %12.3f %5.1f %4.1f %d "
                         "%6.2f %6.2f %2d %5ld %5ld %8.2f %8.2f\n",
                         v + 1, static_cast<long>(t * 10) + 1, kNgsimRecordsPerVehicle,
                         1118847600000LL + static_cast<long long>(t * 1000 + 0.5), 6.0 * lane, y,
                         6451000 + 0.6 * y, 1873000 + 0.8 * y, 14.0 + static_cast<double>(v % 5),
                         6.0, v % 20 == 7 ? 3 : 2, speed, 0.0, lane, v, v + 2, 60.5, 1.2);
        }
    }
    return path;
}

}  // namespace bench_support
