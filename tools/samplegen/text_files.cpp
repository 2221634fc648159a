// SPDX-License-Identifier: MIT
#include "text_files.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace samplegen {

namespace {

// Writes the list file and the per-sample vehicle records, and decides which simulation steps
// count as recorded. isRecorded is the one test behind both writeVehicles and
// recordedVehicleCount, so the count matches the vehicles that get records. Each writer opens its
// file, prints without checking and calls finish last, which turns a failure into an exception.
constexpr double kSampleIntervalS = 0.1;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openForWriting(const std::string& path) {
    File file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);
    return file;
}

void finish(File& file, const std::string& path) {
    // ferror reports earlier failed writes and fflush forces out what is still buffered. Both must
    // run before the handle closes the file, because the deleter drops fclose's result.
    if (std::ferror(file.get()) || std::fflush(file.get()) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

bool isRecorded(const Setup& setup, long step, double xM) {
    // 0.1 / 0.05 gives 2, so even steps are recorded. The 1e-9 below admits the sample at T even
    // if step * stepS rounds slightly above it.
    const long every = std::lround(kSampleIntervalS / setup.stepS);
    const double tS = step * setup.stepS;
    return step % every == 0 && tS >= 0 && tS <= setup.durationS() + 1e-9 && xM >= 0 &&
           xM <= setup.lengthM;
}

int recordedVehicleCount(const Setup& setup, const std::vector<Vehicle>& vehicles) {
    int count = 0;
    for (const Vehicle& v : vehicles) {
        for (long k = v.firstStep; k <= v.lastStep(); ++k) {
            if (isRecorded(setup, k, v.positionAt(k))) {
                ++count;
                break;
            }
        }
    }
    return count;
}

void writeListFile(const std::string& path, const Setup& setup) {
    File file = openForWriting(path);
    std::fprintf(file.get(), "%zu\n", setup.lanes.size());
    for (std::size_t i = 0; i < setup.lanes.size(); ++i) {
        std::fprintf(file.get(), "lane%zu.bmp\n", i + 1);
    }
    std::fprintf(file.get(), "%g\n%g\n", setup.lengthM, setup.durationMin);
    finish(file, path);
}

void writeVehicles(const std::string& path, const Setup& setup,
                   const std::vector<std::vector<Vehicle>>& lanes) {
    File file = openForWriting(path);
    for (const std::vector<Vehicle>& lane : lanes) {
        for (const Vehicle& v : lane) {
            for (long k = v.firstStep; k <= v.lastStep(); ++k) {
                const double xM = v.positionAt(k);
                if (!isRecorded(setup, k, xM)) continue;
                // The speed covers the single simulation step before k, not the interval since the
                // last record.
                std::fprintf(file.get(), "%d %d %.1f %.3f %.3f\n", v.lane, v.id, k * setup.stepS,
                             xM, v.speedAt(k, setup.stepS, setup.freeSpeedMps()));
            }
        }
    }
    finish(file, path);
}

}  // namespace samplegen
