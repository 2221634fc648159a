// SPDX-License-Identifier: MIT
#include "ngsim_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "text_files.h"

namespace samplegen {

namespace {

// Writes one text row per vehicle and recorded step, grouped by vehicle, with lengths in feet. A
// first pass finds when each vehicle is first recorded; sorting by that step gives the ids, which
// are mapped back to lane and index so rows can name their neighbours. A second pass derives
// position, speed, acceleration and spacing from the simulated vehicles. Each lane's vector must
// run from the front vehicle backwards, since index i - 1 is taken as the leader and i + 1 as the
// follower.
constexpr double kFeetPerMetre = 1 / 0.3048;
constexpr double kLaneWidthFt = 12;
constexpr long kStepsPerFrame = 2;  // 0.1 s frames of the 0.05 s simulation
// A straight road in the state-plane grid: the origin of the segment and the direction of
// travel as a 3-4-5 triangle, so the global coordinates stay exact decimals.
constexpr double kOriginX = 6451000, kOriginY = 1873000;
// 0.6² + 0.8² = 1, so distances along the road keep their length in the grid.
constexpr double kAlongX = 0.6, kAlongY = 0.8;
constexpr double kNoHeadway = 9999.99;  // the published files' time headway of a stopped car

// Sort key of a vehicle that is recorded at least once, with the way back to it in lanes.
struct Entry {
    long firstRecorded;
    int lane;           // 1-based
    std::size_t index;  // in its lane's vector
};

struct Looks {
    double lengthFt, widthFt;
    int vehicleClass;  // 2 auto, 3 truck
};

// Every twentieth vehicle is a short truck; cars vary in size. Both fit the jam spacing.
Looks looksOf(int id) {
    if (id % 20 == 7) return {26.0, 8.5, 3};
    // Derived from the id alone, so runs repeat: id 1 gives 13.0 + 3.7 = 16.7 ft long and 5.5 +
    // 1.3 = 6.8 ft wide. Lengths stay within 13.0 to 17.9 ft.
    return {13.0 + (id * 37 % 50) / 10.0, 5.5 + (id * 13 % 15) / 10.0, 2};
}

// The range test comes first so that positionAt is not asked about steps outside the vehicle's
// life.
bool recordedAt(const Setup& setup, const Vehicle& v, long step) {
    return step >= v.firstStep && step <= v.lastStep() &&
           isRecorded(setup, step, v.positionAt(step));
}

}  // namespace

void writeNgsim(const std::string& path, const Setup& setup,
                const std::vector<std::vector<Vehicle>>& lanes) {
    std::vector<Entry> order;
    for (std::size_t l = 0; l < lanes.size(); ++l) {
        for (std::size_t i = 0; i < lanes[l].size(); ++i) {
            const Vehicle& v = lanes[l][i];
            // Stops at the first recorded step; a vehicle without one gets no entry, hence no id
            // and no rows.
            for (long k = v.firstStep; k <= v.lastStep(); ++k) {
                if (isRecorded(setup, k, v.positionAt(k))) {
                    order.push_back({k, static_cast<int>(l) + 1, i});
                    break;
                }
            }
        }
    }
    // Lane and index break ties, so no two entries compare equal and the ids do not depend on how
    // std::sort treats equals.
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.firstRecorded, a.lane, a.index) <
               std::tie(b.firstRecorded, b.lane, b.index);
    });
    // NGSIM ids by lane and index, for the Preceding and Following columns.
    std::vector<std::vector<int>> ids(lanes.size());
    for (std::size_t l = 0; l < lanes.size(); ++l) ids[l].assign(lanes[l].size(), 0);
    for (std::size_t n = 0; n < order.size(); ++n)
        ids[static_cast<std::size_t>(order[n].lane - 1)][order[n].index] = static_cast<int>(n) + 1;

    // The deleter closes the file on every way out, including the throw at the end. Binary mode
    // keeps line ends as plain \n on Windows.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);
    std::FILE* f = file.get();
    const double dt = setup.stepS;
    const double vf = setup.freeSpeedMps();
    for (std::size_t n = 0; n < order.size(); ++n) {
        const int id = static_cast<int>(n) + 1;
        const auto lane = static_cast<std::size_t>(order[n].lane - 1);
        const std::vector<Vehicle>& inLane = lanes[lane];
        const std::size_t i = order[n].index;
        const Vehicle& v = inLane[i];
        const Vehicle* leader = i > 0 ? &inLane[i - 1] : nullptr;
        const Vehicle* follower = i + 1 < inLane.size() ? &inLane[i + 1] : nullptr;
        const Looks looks = looksOf(id);
        // Counted in a separate loop because every row, the first included, carries the vehicle's
        // total.
        int total = 0;
        for (long k = order[n].firstRecorded; k <= v.lastStep(); ++k)
            if (recordedAt(setup, v, k)) ++total;
        // Centre of the lane: 6 ft for the first, 18 ft for the second.
        const double localX = (static_cast<double>(lane) + 0.5) * kLaneWidthFt;
        for (long k = order[n].firstRecorded; k <= v.lastStep(); ++k) {
            if (!recordedAt(setup, v, k)) continue;
            const double localY = v.positionAt(k) * kFeetPerMetre;
            const double speed = v.speedAt(k, dt, vf) * kFeetPerMetre;
            // Without an earlier frame in the vehicle's life the speed stands in for itself, which
            // makes the acceleration 0.
            const double before = k - kStepsPerFrame >= v.firstStep
                                      ? v.speedAt(k - kStepsPerFrame, dt, vf) * kFeetPerMetre
                                      : speed;
            const double acc = (speed - before) / (kStepsPerFrame * dt);
            // A neighbour counts only if it is recorded at this same step; otherwise its id is
            // written as 0, and a missing leader also zeroes spacing and headway.
            const bool hasLeader = leader && recordedAt(setup, *leader, k);
            const bool hasFollower = follower && recordedAt(setup, *follower, k);
            const double spacing =
                hasLeader ? (leader->positionAt(k) - v.positionAt(k)) * kFeetPerMetre : 0.0;
            // 60 ft at 30 ft/s gives 2 s; the speed test also prevents a division by zero.
            const double headway = !hasLeader ? 0.0 : speed > 0 ? spacing / speed : kNoHeadway;
            // localX is laid off at right angles to travel, to the right: localY 100 and localX 6
            // add 60 + 4.8 to X and 80 - 3.6 to Y.
            const double globalX = kOriginX + kAlongX * localY + kAlongY * localX;
            const double globalY = kOriginY + kAlongY * localY - kAlongX * localX;
            // Steps 4 and 5 would both print frame 3, so one row per frame depends on isRecorded
            // accepting just one of them. llround keeps a product slightly below a whole
            // millisecond from being cut down.
            std::fprintf(f,
                         "%5d %6ld %4d %14lld %8.3f %9.3f %12.3f %12.3f %5.1f %4.1f %d %6.2f "
                         "%6.2f %2zu %5d %5d %8.2f %8.2f\n",
                         id, k / kStepsPerFrame + 1, total,
                         kNgsimEpochMs + std::llround(static_cast<double>(k) * dt * 1000), localX,
                         localY, globalX, globalY, looks.lengthFt, looks.widthFt,
                         looks.vehicleClass, speed, acc, lane + 1, hasLeader ? ids[lane][i - 1] : 0,
                         hasFollower ? ids[lane][i + 1] : 0, spacing, headway);
        }
    }
    // Flushing here brings out errors on rows still buffered, such as a full disk; the deleter's
    // fclose result is not looked at.
    if (std::ferror(f) || std::fflush(f) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace samplegen
