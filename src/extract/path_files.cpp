// SPDX-License-Identifier: MIT
#include "extract/path_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "basic/pending_file.h"

namespace extract {

namespace {

// Writes paths, 0.1 s vehicle frames and leader-follower pairs as text files. Each writer opens a
// PendingFile, returns its status if that failed, sends its records through put and ends in
// finish, which completes the file. The frame writer first collects the paths of all lanes and
// orders them by first frame, so that ids follow the order of appearance, and then samples each
// path through metresAt.
constexpr double kFeetPerMetre = 1 / 0.3048;
constexpr double kFrameS = 0.1;
constexpr double kLaneWidthFt = 12;

template <class... A>
void put(std::ostream& out, const char* format, A... values) {
    char line[512];
    const int n = std::snprintf(line, sizeof line, format, values...);
    // snprintf returns the length the whole line would need, so the write is capped at the 511
    // characters the buffer can hold.
    out.write(line, std::min<int>(n, static_cast<int>(sizeof line) - 1));
}

basic::Status finish(basic::PendingFile& file) {
    if (!file.isOpen()) return file.status();
    return file.complete();
}

// Metres of the path at time t (seconds), when it spans it.
bool metresAt(const Path& path, const measure::Scales& scales, double tS, double& xM) {
    double row = 0;
    double col = columnOfSeconds(scales, tS);
    // A frame on the path's first or last column, up to the rounding of the conversions.
    if (std::abs(col - path.firstCol()) < 1e-6) col = path.firstCol();
    if (std::abs(col - path.lastCol()) < 1e-6) col = path.lastCol();
    if (!rowAt(path, col, row)) return false;
    xM = scales.distanceOfRow(row);
    return true;
}

}  // namespace

basic::Status writePathsCsv(const std::filesystem::path& file, const std::vector<Path>& paths,
                            const measure::Scales& scales) {
    basic::PendingFile f(file);
    if (!f.isOpen()) return f.status();
    f.out() << "vehicle,t_s,x_m,column,row\n";
    for (const Path& path : paths)
        for (const PathPoint& p : path.points) {
            const TimedPosition tx = timedPosition(scales, p);
            put(f.out(), "%d,%.3f,%.3f,%.3f,%.3f\n", path.id, tx.tS, tx.xM, p.col, p.row);
        }
    return finish(f);
}

basic::Status writeNgsimFile(const std::filesystem::path& file, std::span<const LanePaths> lanes) {
    struct Entry {
        long firstFrame;
        // Both pointers borrow from the caller's lanes, which must stay in place until the file is
        // written.
        const LanePaths* lane;
        const Path* path;
    };
    std::vector<Entry> order;
    for (const LanePaths& lane : lanes)
        for (const Path& p : *lane.paths) {
            const double t0 = secondsOfColumn(lane.scales, p.firstCol());
            // The first frame is the first tenth of a second at or after the path's start: 1.23 s
            // gives frame 13. The small slack keeps a start that misses its frame only by
            // rounding.
            order.push_back({static_cast<long>(std::ceil(t0 / kFrameS - 1e-6)), &lane, &p});
        }
    // Stability keeps vehicles that start in the same frame in lane and path order, so the ids are
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& a, const Entry& b) { return a.firstFrame < b.firstFrame; });

    basic::PendingFile f(file);
    if (!f.isOpen()) return f.status();
    int id = 0;
    for (const Entry& e : order) {
        const measure::Scales& scales = e.lane->scales;
        const double t0 = secondsOfColumn(scales, e.path->firstCol());
        const double t1 = secondsOfColumn(scales, e.path->lastCol());
        const long lastFrame = static_cast<long>(std::floor(t1 / kFrameS + 1e-6));
        // A path between two frames, say from 1.23 to 1.28 s, has first frame 13 and last frame
        // 12; skipping it before the id is raised leaves no gap in the numbering.
        if (lastFrame < e.firstFrame) continue;
        ++id;
        const long total = lastFrame - e.firstFrame + 1;
        // The middle of the lane: lane 2 lies at 18 ft.
        const double localX = (e.lane->lane - 0.5) * kLaneWidthFt;
        double previousSpeed = 0;
        for (long k = e.firstFrame; k <= lastFrame; ++k) {
            const double t = static_cast<double>(k) * kFrameS;
            double x = 0, before = 0, after = 0;
            if (!metresAt(*e.path, scales, t, x)) continue;
            // Speed is taken over a frame on either side, cut to the path's own span, so the end
            // frames use a shorter, one-sided interval.
            const double tb = std::max(t - kFrameS, t0);
            const double ta = std::min(t + kFrameS, t1);
            if (!metresAt(*e.path, scales, tb, before)) before = x;
            if (!metresAt(*e.path, scales, ta, after)) after = x;
            const double speed = ta > tb ? (after - before) / (ta - tb) * kFeetPerMetre : 0;
            // The first frame has no earlier speed to compare with.
            const double acc = k == e.firstFrame ? 0 : (speed - previousSpeed) / kFrameS;
            previousSpeed = speed;
            const double localY = x * kFeetPerMetre;
            // The frame column is one-based while the global time counts from k, so the frame at 0
            // s is written as 1 with the epoch itself.
            put(f.out(),
                "%d %ld %ld %lld %.3f %.3f %.3f %.3f 15.0 6.0 2 %.2f %.2f %d 0 0 0.00 0.00\n", id,
                k + 1, total, kNgsimEpochMs + static_cast<long long>(k) * 100, localX, localY,
                localX, localY, speed, acc, e.lane->lane);
        }
    }
    return finish(f);
}

basic::Status writePairsCsv(const std::filesystem::path& file,
                            const std::vector<NewellPair>& pairs) {
    basic::PendingFile f(file);
    if (!f.isOpen()) return f.status();
    f.out() << "leader,follower,tau_s,d_m,residual_m,from_s,to_s,points\n";
    for (const NewellPair& p : pairs)
        put(f.out(), "%d,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%d\n", p.leader, p.follower, p.tauS, p.dM,
            p.residualM, p.fromS, p.toS, p.points);
    return finish(f);
}

}  // namespace extract
