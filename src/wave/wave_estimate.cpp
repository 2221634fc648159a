// SPDX-License-Identifier: MIT
#include "wave/wave_estimate.h"

#include <algorithm>
#include <cmath>

namespace wave {

namespace {

// The longest line the pairwise fit takes whole; a longer one is thinned evenly to it, so the
// fit stays quadratic in this and not in the picture.
constexpr std::size_t kMaxLinePoints = 400;
// Standard normal quantile of a two-sided 95 % interval.
constexpr double kZ95 = 1.96;

double median(std::vector<double> v) {
    const std::size_t n = v.size();
    std::nth_element(v.begin(), v.begin() + n / 2, v.end());
    const double upper = v[n / 2];
    if (n % 2) return upper;
    return (upper + *std::max_element(v.begin(), v.begin() + n / 2)) / 2;
}

std::vector<Point> thinned(const std::vector<Point>& line) {
    if (line.size() <= kMaxLinePoints) return line;
    std::vector<Point> out;
    out.reserve(kMaxLinePoints);
    for (std::size_t i = 0; i < kMaxLinePoints; ++i)
        out.push_back(line[i * (line.size() - 1) / (kMaxLinePoints - 1)]);
    return out;
}

// The runs of `runs` (in row order, each row's left to right) whose row is `row`.
std::pair<std::size_t, std::size_t> rowRange(const std::vector<StopRun>& runs, long row) {
    const auto lo = std::lower_bound(runs.begin(), runs.end(), row,
                                     [](const StopRun& r, long y) { return r.row < y; });
    const auto hi =
        std::upper_bound(lo, runs.end(), row, [](long y, const StopRun& r) { return y < r.row; });
    return {static_cast<std::size_t>(lo - runs.begin()),
            static_cast<std::size_t>(hi - runs.begin())};
}

// Whether a run of row `row` begins within a column of `col`.
bool runBeginsNear(const std::vector<StopRun>& runs, long row, long col) {
    const auto [lo, hi] = rowRange(runs, row);
    for (std::size_t i = lo; i < hi; ++i)
        if (std::abs(runs[i].firstCol - col) <= 1) return true;
    return false;
}
// Whether a run of row `row` ends within a column of `col`.
bool runEndsNear(const std::vector<StopRun>& runs, long row, long col) {
    const auto [lo, hi] = rowRange(runs, row);
    for (std::size_t i = lo; i < hi; ++i)
        if (std::abs(runs[i].lastCol - col) <= 1) return true;
    return false;
}

SpeedFit speedFit(SlopeFit fit, const measure::Scales& scales) {
    SpeedFit s;
    s.speedKmh = speedOfSlope(fit.slope, scales);
    // The speed falls as the slope (rows per column, downwards) grows.
    const double a = speedOfSlope(fit.interval.high, scales);
    const double b = speedOfSlope(fit.interval.low, scales);
    s.intervalKmh = {std::min(a, b), std::max(a, b)};
    s.vehicles = fit.points();
    s.fit = std::move(fit);
    return s;
}

}  // namespace

PixelBox boxWithin(const surface::Surface& pic, const std::optional<PixelBox>& region) {
    PixelBox all{0, 0, pic.clientWidth() - 1L, pic.clientHeight() - 1L};
    if (!region) return all;
    return {std::max(all.col0, region->col0), std::max(all.row0, region->row0),
            std::min(all.col1, region->col1), std::min(all.row1, region->row1)};
}

namespace {
// Whether the ink at (col, row) is at most kMaxStopRows rows thick: a trajectory standing
// still, drawn with a pen of up to that width, and not the side by side pixels of steep ones.
// Pixel indices, whatever the surface's scale mode; outside the picture is road.
bool thin(const surface::Surface& pic, long col, long row) {
    const auto ink = [&](long y) {
        return y >= 0 && y < pic.clientHeight() && pic.inkAtPixel(col, y);
    };
    long rows = 1;
    for (long y = row - 1; rows <= kMaxStopRows && ink(y); --y) ++rows;
    for (long y = row + 1; rows <= kMaxStopRows && ink(y); ++y) ++rows;
    return rows <= kMaxStopRows;
}
}  // namespace

std::vector<StopRun> stopRuns(const surface::Surface& pic, const PixelBox& box, long minColumns) {
    std::vector<StopRun> runs;
    if (box.empty()) return runs;
    const auto take = [&](StopRun r) {
        if (thin(pic, (r.firstCol + r.lastCol) / 2, r.row)) runs.push_back(r);
    };
    for (long y = box.row0; y <= box.row1; ++y) {
        long start = -1;
        for (long x = box.col0; x <= box.col1; ++x) {
            const bool ink = pic.inkAtPixel(x, y);
            if (ink && start < 0) start = x;
            if (!ink && start >= 0) {
                if (x - start >= minColumns) take({y, start, x - 1, start > box.col0, true});
                start = -1;
            }
        }
        if (start >= 0 && box.col1 + 1 - start >= minColumns)
            take({y, start, box.col1, start > box.col0, false});
    }
    return runs;
}

int SlopeFit::points() const {
    int n = 0;
    for (const FittedLine& l : lines) n += static_cast<int>(l.points.size());
    return n;
}

std::vector<std::vector<Point>> chains(std::vector<Point> points, double maxCols, double maxRows,
                                       int minPoints) {
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.col < b.col || (a.col == b.col && a.row < b.row);
    });
    std::vector<std::vector<Point>> open;
    for (const Point& p : points) {
        std::vector<Point>* best = nullptr;
        double bestDistance = 2;  // beyond every admissible one
        for (auto& chain : open) {
            const Point& last = chain.back();
            const double dc = p.col - last.col, dr = p.row - last.row;
            if (dc < 0 || dc > maxCols || dr <= 0 || dr > maxRows) continue;
            const double d = (dc / maxCols) * (dc / maxCols) + (dr / maxRows) * (dr / maxRows);
            if (d < bestDistance) {
                bestDistance = d;
                best = &chain;
            }
        }
        if (best)
            best->push_back(p);
        else
            open.push_back({p});
    }
    std::erase_if(open, [&](const auto& c) { return static_cast<int>(c.size()) < minPoints; });
    return open;
}

std::optional<SlopeFit> fitSlope(const std::vector<std::vector<Point>>& lines) {
    std::vector<double> slopes;
    double variance = 0;  // of Kendall's S over the lines, without ties
    for (const auto& whole : lines) {
        const std::vector<Point> line = thinned(whole);
        const double n = static_cast<double>(line.size());
        variance += n * (n - 1) * (2 * n + 5) / 18;
        for (std::size_t i = 0; i < line.size(); ++i)
            for (std::size_t j = i + 1; j < line.size(); ++j) {
                const double dc = line[j].col - line[i].col;
                if (dc != 0) slopes.push_back((line[j].row - line[i].row) / dc);
            }
    }
    if (slopes.empty()) return std::nullopt;
    std::sort(slopes.begin(), slopes.end());
    const double N = static_cast<double>(slopes.size());
    SlopeFit fit;
    fit.slope = median(slopes);
    // Sen's interval: the slopes of ranks (N - C) / 2 and (N + C) / 2 + 1 (from 1), C being
    // the 97.5 % point of Kendall's S.
    const double C = kZ95 * std::sqrt(variance);
    const auto at = [&](double rank1) {
        const double i = std::clamp(rank1 - 1, 0.0, N - 1);
        return slopes[static_cast<std::size_t>(i)];
    };
    fit.interval = {at(std::floor((N - C) / 2)), at(std::ceil((N + C) / 2) + 1)};
    // Sen's interval knows the points' scatter about the line; their pixels are known to ½
    // row and ½ column each way as well, errors that repeat from vehicle to vehicle in a
    // regular queue rather than scatter. A line spanning L columns may thus tilt by up to
    // (1 + |slope|) / L; the lines together, each weighing as its span squared, by
    // (1 + |slope|) sum(L) / sum(L^2).
    double spans = 0, spansSquared = 0;
    for (const auto& line : lines) {
        const auto [lo, hi] = std::minmax_element(
            line.begin(), line.end(), [](const Point& a, const Point& b) { return a.col < b.col; });
        spans += hi->col - lo->col;
        spansSquared += (hi->col - lo->col) * (hi->col - lo->col);
    }
    const double tilt = spansSquared > 0 ? (1 + std::abs(fit.slope)) * spans / spansSquared : 0;
    fit.interval.low = std::min(fit.interval.low, fit.slope) - tilt;
    fit.interval.high = std::max(fit.interval.high, fit.slope) + tilt;
    for (const auto& line : lines) {
        std::vector<double> offsets;
        offsets.reserve(line.size());
        double first = line.front().col, last = line.front().col;
        for (const Point& p : line) {
            offsets.push_back(p.row - fit.slope * p.col);
            first = std::min(first, p.col);
            last = std::max(last, p.col);
        }
        const double b = median(offsets);
        fit.lines.push_back({line, {first, b + fit.slope * first}, {last, b + fit.slope * last}});
    }
    return fit;
}

double speedOfSlope(double rowsPerColumn, const measure::Scales& scales) {
    // Rows grow upstream: a line falling to the right moves upstream, at a negative speed.
    return -rowsPerColumn * scales.tf * 60 / 1000 / scales.xf;
}

basic::Expected<WaveEstimate> estimateWave(const surface::Surface& pic,
                                           const std::optional<PixelBox>& region,
                                           const measure::Scales& scales,
                                           const WaveOptions& options) {
    if (!scales.usable()) return basic::scalesNotUsable(scales.segLength, scales.tf, scales.xf);
    const PixelBox box = boxWithin(pic, region);
    // Columns of a second and rows of a metre (15 window units per pixel).
    const double colsPerS = scales.tf / 60 / measure::Scales::kWu;
    const double rowsPerM = scales.xf / measure::Scales::kWu;
    const long minColumns = std::max(2L, std::lround(options.minStopS * colsPerS));
    const std::vector<StopRun> runs = stopRuns(pic, box, minColumns);

    // A run that the next row up carries on from its end is a vehicle creeping forward a row,
    // not driving off; one that carries on from the row below's end is no new stop.
    std::vector<Point> driveOffs, stops;
    for (const StopRun& r : runs) {
        if (r.driveOffSeen && !runBeginsNear(runs, r.row - 1, r.lastCol + 1))
            driveOffs.push_back({static_cast<double>(r.lastCol), static_cast<double>(r.row)});
        if (r.stopSeen && !runEndsNear(runs, r.row + 1, r.firstCol - 1))
            stops.push_back({static_cast<double>(r.firstCol), static_cast<double>(r.row)});
    }
    const double maxCols = options.maxFollowS * colsPerS, maxRows = options.maxFollowM * rowsPerM;
    const auto waves = chains(driveOffs, maxCols, maxRows, options.minVehiclesPerLine);
    int lined = 0;
    for (const auto& w : waves) lined += static_cast<int>(w.size());
    std::optional<SlopeFit> fit;
    if (lined >= options.minVehicles) fit = fitSlope(waves);
    if (!fit) return basic::tooFewStops(lined, options.minVehicles);

    WaveEstimate out;
    out.wave = speedFit(std::move(*fit), scales);
    out.stoppedVehicles = static_cast<int>(runs.size());
    const auto shocks = chains(stops, maxCols * 4, maxRows, options.minVehiclesPerLine);
    int stopped = 0;
    for (const auto& s : shocks) stopped += static_cast<int>(s.size());
    if (stopped >= options.minVehicles)
        if (std::optional<SlopeFit> s = fitSlope(shocks))
            out.arrival = speedFit(std::move(*s), scales);
    return out;
}

}  // namespace wave
