// SPDX-License-Identifier: MIT
#include "extract/score.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "basic/files.h"

namespace extract {

namespace {

// A true vehicle in pixels: its row at every column of its span inside the picture.
struct TrueColumns {
    // first and rows describe one run of columns without gaps; with rows empty, last() falls one
    // below first.
    int first = 0;
    std::vector<double> rows;     // rows[i] at column first + i
    std::vector<PathPoint> line;  // the true path in pixels, column increasing
    int last() const { return first + static_cast<int>(rows.size()) - 1; }
};

// Interpolates between the two positions around tS, which needs the path in time order. Outside
// its time span inside becomes false and the returned 0 means nothing.
double positionAt(const TruePath& path, double tS, bool& inside) {
    inside = !path.empty() && tS >= path.front().tS && tS <= path.back().tS;
    if (!inside) return 0;
    auto it = std::lower_bound(path.begin(), path.end(), tS,
                               [](const TimedPosition& p, double t) { return p.tS < t; });
    if (it == path.begin()) return it->xM;
    const TimedPosition& b = *it;
    const TimedPosition& a = *(it - 1);
    const double f = b.tS > a.tS ? (tS - a.tS) / (b.tS - a.tS) : 0;
    return a.xM + f * (b.xM - a.xM);
}

TrueColumns trueColumns(const TruePath& path, const measure::Scales& scales, int width,
                        int height) {
    TrueColumns out;
    if (path.empty()) return out;
    // Only whole columns within both the vehicle's time span and the picture are sampled: a span
    // from column 3.2 to 7.9 gives 4 to 7.
    const int c0 =
        std::max(0, static_cast<int>(std::ceil(columnOfSeconds(scales, path.front().tS))));
    const int c1 =
        std::min(width - 1, static_cast<int>(std::floor(columnOfSeconds(scales, path.back().tS))));
    std::vector<double> rows;
    int first = -1;
    for (int c = c0; c <= c1; ++c) {
        bool inside = false;
        const double x = positionAt(path, secondsOfColumn(scales, c), inside);
        const double row = scales.rowOfDistance(x);
        // Whole rows are pixel centres, so half a row is allowed beyond the outermost ones: a
        // picture of 100 rows accepts -0.5 to 99.5.
        if (!inside || row < -0.5 || row > height - 0.5) {
            if (first >= 0) break;  // a vehicle leaves the picture once
            continue;
        }
        if (first < 0) first = c;
        rows.push_back(row);
    }
    out.first = first;
    out.rows = std::move(rows);
    // The line keeps positions beyond the picture too, so distances near its edges are measured to
    // the whole path.
    for (const TimedPosition& p : path)
        out.line.push_back({columnOfSeconds(scales, p.tS), scales.rowOfDistance(p.xM), false});
    return out;
}

// The distance from (col, row) to the nearest piece of the line that lies within two
// columns of it.
double distanceToLine(const std::vector<PathPoint>& line, double col, double row) {
    auto it = std::lower_bound(line.begin(), line.end(), col - 2,
                               [](const PathPoint& p, double c) { return p.col < c; });
    // The piece that starts before the window may still reach into it.
    if (it != line.begin()) --it;
    double best = std::numeric_limits<double>::infinity();
    for (; it + 1 < line.end() && it->col <= col + 2; ++it) {
        const double ax = it->col, ay = it->row;
        const double dx = (it + 1)->col - ax, dy = (it + 1)->row - ay;
        const double len2 = dx * dx + dy * dy;
        // The nearest point of the piece is the projection, held between its ends. For a piece
        // from (10, 20) to (11, 24) and the point (10, 24), f is 16/17 and the distance about
        // 0.97, although the point is 4 rows off at its column.
        double f = len2 > 0 ? ((col - ax) * dx + (row - ay) * dy) / len2 : 0;
        f = std::clamp(f, 0.0, 1.0);
        best = std::min(best, std::hypot(col - ax - f * dx, row - ay - f * dy));
    }
    return best;
}

// Returns an actual element, the lower one where the rank falls between two: the median of four
// values is the second smallest. It reorders v, so a caller must not rely on the order afterwards;
// an empty v gives 0.
double quantile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(std::floor(p * static_cast<double>(v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

}  // namespace

LaneScore scorePaths(const std::vector<Path>& paths, const std::vector<TruePath>& truth,
                     const measure::Scales& scales, int width, int height, double matchRows) {
    std::vector<TrueColumns> vehicles;
    for (const TruePath& t : truth) {
        TrueColumns tc = trueColumns(t, scales, width, height);
        // Dropping short vehicles means that indices into vehicles need not agree with those into
        // truth.
        if (tc.rows.size() >= 2) vehicles.push_back(std::move(tc));
    }
    LaneScore score;
    score.trueVehicles = static_cast<int>(vehicles.size());
    score.paths = static_cast<int>(paths.size());
    // One flag per sampled column, parallel to rows, so a column held by several paths counts
    // once.
    std::vector<std::vector<bool>> covered(vehicles.size());
    for (std::size_t v = 0; v < vehicles.size(); ++v)
        covered[v].assign(vehicles[v].rows.size(), false);

    std::vector<double> errors;
    std::vector<double> offsets;
    std::vector<double> distances;
    for (const Path& path : paths) {
        std::size_t best = vehicles.size();
        double bestMedian = std::numeric_limits<double>::infinity();
        for (std::size_t v = 0; v < vehicles.size(); ++v) {
            const TrueColumns& tc = vehicles[v];
            if (tc.last() < path.firstCol() || tc.first > path.lastCol()) continue;
            distances.clear();
            for (const PathPoint& p : path.points) {
                const int c = static_cast<int>(p.col);
                // A path's ends may lie on fractional columns, where no true row is sampled; those
                // points are passed over.
                if (c != p.col || c < tc.first || c > tc.last()) continue;
                distances.push_back(
                    std::abs(p.row - tc.rows[static_cast<std::size_t>(c - tc.first)]));
            }
            // Measured against all the path's points: of 11, at least 6 must be shared. This also
            // keeps an empty list, whose median would read as a perfect 0, from winning.
            if (2 * distances.size() < path.points.size()) continue;
            const double median = quantile(distances, 0.5);
            // On a tie the earlier vehicle stays.
            if (median < bestMedian) {
                bestMedian = median;
                best = v;
            }
        }
        // best still at vehicles.size() means that no vehicle qualified.
        if (best == vehicles.size() || bestMedian >= matchRows) continue;
        // Several paths may match one vehicle, and each counts here, while foundVehicles counts
        // the vehicle once.
        ++score.matchedPaths;
        const TrueColumns& tc = vehicles[best];
        for (const PathPoint& p : path.points) {
            const int c = static_cast<int>(p.col);
            if (c != p.col || c < tc.first || c > tc.last()) continue;
            const auto i = static_cast<std::size_t>(c - tc.first);
            offsets.push_back(std::abs(p.row - tc.rows[i]));
            errors.push_back(distanceToLine(tc.line, p.col, p.row));
            covered[best][i] = true;
        }
    }
    double coverageSum = 0;
    // Starting from 1 lets the minimum work, and leaves full coverage when there is no vehicle to
    // cover.
    score.minCoverage = 1;
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
        const auto n = std::count(covered[v].begin(), covered[v].end(), true);
        if (n > 0) ++score.foundVehicles;
        // Never a division by zero, as each vehicle kept has at least two columns.
        const double share = static_cast<double>(n) / static_cast<double>(covered[v].size());
        coverageSum += share;
        score.minCoverage = std::min(score.minCoverage, share);
    }
    score.meanCoverage = vehicles.empty() ? 1 : coverageSum / static_cast<double>(vehicles.size());
    score.medianErrorRows = quantile(errors, 0.5);
    score.p95ErrorRows = quantile(errors, 0.95);
    score.medianRowOffset = quantile(offsets, 0.5);
    score.p95RowOffset = quantile(offsets, 0.95);
    return score;
}

basic::Expected<std::vector<std::vector<TruePath>>> readSimulatedVehicles(
    const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text =
        basic::readRegularFile(file, std::size_t(1) << 30, error);
    if (!text) return basic::fileProblem(basic::ProblemKind::CannotRead, file.string(), error);
    std::vector<std::vector<TruePath>> lanes;
    std::vector<std::map<int, std::size_t>> index;
    std::istringstream in(*text);
    int lane = 0, id = 0;
    double t = 0, x = 0, v = 0;
    // Fields are separated by any white space, and reading ends at the first one that does not
    // parse; what was read before it is returned.
    while (in >> lane >> id >> t >> x >> v) {
        if (lane < 1 || lane > 1000) continue;
        const auto l = static_cast<std::size_t>(lane - 1);
        // Both vectors grow together; lanes skipped over stay as empty entries, so position still
        // gives the lane number.
        if (lanes.size() <= l) {
            lanes.resize(l + 1);
            index.resize(l + 1);
        }
        // An id new to its lane gets the next free slot, and a known one returns its old slot, so
        // records of different vehicles may be interleaved. The same id in another lane is a
        // separate vehicle.
        const auto [it, added] = index[l].try_emplace(id, lanes[l].size());
        if (added) lanes[l].emplace_back();
        // Positions keep the file's order, which positionAt needs to be by time; the speed is read
        // only to reach the next record.
        lanes[l][it->second].push_back({t, x});
    }
    return lanes;
}

}  // namespace extract
