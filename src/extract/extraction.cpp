// SPDX-License-Identifier: MIT
#include "extract/extraction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace extract {

namespace {

// Rows r0..r1 of ink in one column.
struct Run {
    int r0 = 0;
    int r1 = 0;
    double centre() const { return 0.5 * (r0 + r1); }
};

constexpr QRgb kMagentaRgb = surface::toRgb(surface::kMagenta) & 0xffffffu;

// The runs of every column, read row by row (the picture's own order in memory).
std::vector<std::vector<Run>> columnRuns(const QImage& image, surface::InkRule rule) {
    const int w = image.width();
    const int h = image.height();
    std::vector<std::vector<Run>> runs(static_cast<std::size_t>(w));
    std::vector<int> open(static_cast<std::size_t>(w), -1);
    const bool notWhite = rule.isDefault();
    for (int r = 0; r < h; ++r) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(r));
        for (int c = 0; c < w; ++c) {
            const QRgb p = line[c] & 0xffffffu;
            const bool ink = (notWhite ? p != 0xffffffu : rule.isInk(p)) && p != kMagentaRgb;
            int& start = open[static_cast<std::size_t>(c)];
            if (ink) {
                if (start < 0) start = r;
            } else if (start >= 0) {
                runs[static_cast<std::size_t>(c)].push_back({start, r - 1});
                start = -1;
            }
        }
    }
    for (int c = 0; c < w; ++c) {
        const int start = open[static_cast<std::size_t>(c)];
        if (start >= 0) runs[static_cast<std::size_t>(c)].push_back({start, h - 1});
    }
    return runs;
}

struct Point {
    int col;
    double row;
    bool own;  // the path's own run, not a contact
    bool cutByEdge;
    int thickness;
};

struct Track {
    std::vector<Point> points;
    Run last;  // the last run of its own
    int lastCol = 0;
    double slope = 0;  // rows a column, from its last two runs of its own
    int contactColumns = 0;
    int inkColumns = 0;

    double predictedCentre(int col) const { return last.centre() + slope * (col - lastCol); }
};

struct Candidate {
    double cost;
    std::size_t track;
    std::size_t run;
};

class Tracker {
public:
    Tracker(int height, const ExtractOptions& options) : m_height(height), m_options(options) {}

    void column(int c, const std::vector<Run>& runs) {
        m_candidates.clear();
        for (std::size_t t = 0; t < m_active.size(); ++t) addCandidates(t, c, runs);
        std::sort(m_candidates.begin(), m_candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });

        m_runOwner.assign(runs.size(), kNone);
        m_runShared.assign(runs.size(), false);
        m_trackRun.assign(m_active.size(), kNone);
        m_trackBest.assign(m_active.size(), kNone);
        for (const Candidate& k : m_candidates) {
            if (m_trackBest[k.track] == kNone) m_trackBest[k.track] = k.run;
            if (m_trackRun[k.track] != kNone || m_runOwner[k.run] != kNone) continue;
            m_trackRun[k.track] = k.run;
            m_runOwner[k.run] = k.track;
        }
        // A path left without a run whose nearest run another path took is in contact with it.
        for (std::size_t t = 0; t < m_active.size(); ++t) {
            if (m_trackRun[t] == kNone && m_trackBest[t] != kNone)
                m_runShared[m_trackBest[t]] = true;
        }

        std::vector<std::size_t> still;
        for (std::size_t t = 0; t < m_active.size(); ++t) {
            Track& track = m_tracks[m_active[t]];
            std::size_t run = m_trackRun[t];
            if (run == kNone) run = m_trackBest[t];
            bool alive = true;
            if (run == kNone) {
                alive = c - track.lastCol <= m_options.maxGapColumns;
            } else if (m_runShared[run]) {
                contact(track, c, runs[run]);
                alive = track.contactColumns <= m_options.maxContactColumns;
            } else {
                own(track, c, runs[run]);
            }
            if (alive) still.push_back(m_active[t]);
        }
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (m_runOwner[r] != kNone || m_runShared[r]) continue;
            Track track;
            track.slope = 0;
            own(track, c, runs[r]);
            m_tracks.push_back(std::move(track));
            still.push_back(m_tracks.size() - 1);
        }
        m_active = std::move(still);
    }

    std::vector<Track> take() { return std::move(m_tracks); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void addCandidates(std::size_t t, int c, const std::vector<Run>& runs) {
        const Track& track = m_tracks[m_active[t]];
        const int dc = c - track.lastCol;
        const double shift = track.slope * dc;
        const double tol = 1.0 + 0.5 * (dc - 1);
        const double lo = track.last.r0 + std::min(shift, 0.0) - tol;
        const double hi = track.last.r1 + std::max(shift, 0.0) + tol;
        const double lo2 = track.last.r0 + shift - tol;
        const double hi2 = track.last.r1 + shift + tol;
        const double predicted = track.predictedCentre(c);
        // Runs are in row order: the first that may reach the window, then on while they do.
        auto it = std::lower_bound(runs.begin(), runs.end(), lo,
                                   [](const Run& r, double v) { return r.r1 < v; });
        for (; it != runs.end() && it->r0 <= hi; ++it) {
            // Within the rows the path swept from its last run to where its slope puts it.
            if (it->r1 < std::min(lo, lo2) || it->r0 > std::max(hi, hi2)) continue;
            const double cost = std::abs(it->centre() - predicted);
            m_candidates.push_back({cost, t, static_cast<std::size_t>(it - runs.begin())});
        }
    }

    bool cut(const Run& run) const { return run.r0 == 0 || run.r1 == m_height - 1; }

    void own(Track& track, int c, const Run& run) {
        if (track.inkColumns > 0) {
            const double step = (run.centre() - track.last.centre()) / (c - track.lastCol);
            track.slope = step;
        }
        track.points.push_back({c, run.centre(), true, cut(run), run.r1 - run.r0 + 1});
        track.last = run;
        track.lastCol = c;
        track.contactColumns = 0;
        ++track.inkColumns;
    }

    // The point of a shared run nearest the path's prediction, as far inside the run as half
    // the path's own thickness reaches.
    void contact(Track& track, int c, const Run& run) {
        const double half = 0.5 * (track.last.r1 - track.last.r0);
        double lo = run.r0 + half, hi = run.r1 - half;
        if (lo > hi) lo = hi = run.centre();
        const double row = std::clamp(track.predictedCentre(c), lo, hi);
        track.points.push_back({c, row, false, false, 0});
        ++track.contactColumns;
    }

    int m_height;
    ExtractOptions m_options;
    std::vector<Track> m_tracks;
    std::vector<std::size_t> m_active;
    std::vector<Candidate> m_candidates;
    std::vector<std::size_t> m_runOwner;
    std::vector<bool> m_runShared;
    std::vector<std::size_t> m_trackRun;
    std::vector<std::size_t> m_trackBest;
};

// The track as a path: contacts after its last ink dropped, a run cut by the picture's top or
// foot at either end dropped when it is thinner than its neighbour (its centre lies beyond the
// edge), and each column without a point filled by a straight piece.
Path toPath(const Track& track) {
    std::vector<Point> pts = track.points;
    while (!pts.empty() && !pts.back().own) pts.pop_back();
    auto thinCut = [](const Point& end, const Point& next) {
        return end.cutByEdge && next.own && end.thickness < next.thickness;
    };
    while (pts.size() >= 2 && thinCut(pts.back(), pts[pts.size() - 2])) pts.pop_back();
    std::size_t first = 0;
    while (pts.size() - first >= 2 && thinCut(pts[first], pts[first + 1])) ++first;

    Path path;
    for (std::size_t i = first; i < pts.size(); ++i) {
        if (!path.points.empty()) {
            const PathPoint prev = path.points.back();
            const int gap = pts[i].col - static_cast<int>(prev.col);
            for (int k = 1; k < gap; ++k) {
                const double f = static_cast<double>(k) / gap;
                path.points.push_back({prev.col + k, prev.row + f * (pts[i].row - prev.row), true});
            }
        }
        path.points.push_back({static_cast<double>(pts[i].col), pts[i].row, !pts[i].own});
    }
    return path;
}

}  // namespace

// A path whose steep end runs out through the picture's top or foot is carried on to the
// edge itself (row -0.5 or height - 0.5), a point at a fraction of a column: the time and
// distance it spends in the picture's last rows count like the rest.
void reachEdges(Path& path, int height) {
    auto extend = [height](const PathPoint& end, const PathPoint& inner,
                           double direction) -> std::optional<PathPoint> {
        const double slope = (end.row - inner.row) / (end.col - inner.col);
        if (std::abs(slope) <= 1) return std::nullopt;
        const double edge = slope * direction < 0 ? -0.5 : height - 0.5;
        const double dc = (edge - end.row) / slope;
        // Within the column it reached the edge in, which may have been dropped as cut.
        if (!(dc * direction > 0 && std::abs(dc) <= 2)) return std::nullopt;
        return PathPoint{end.col + dc, edge, true};
    };
    const std::size_t n = path.points.size();
    if (n < 2) return;
    const std::optional<PathPoint> after = extend(path.points[n - 1], path.points[n - 2], 1);
    const std::optional<PathPoint> before = extend(path.points[0], path.points[1], -1);
    if (after) path.points.push_back(*after);
    if (before) path.points.insert(path.points.begin(), *before);
}

std::vector<Path> extractPaths(const surface::Surface& picture, const ExtractOptions& options) {
    const QImage& image = picture.trajectoryImage();
    const std::vector<std::vector<Run>> runs = columnRuns(image, picture.inkRule());
    Tracker tracker(image.height(), options);
    for (int c = 0; c < image.width(); ++c) tracker.column(c, runs[static_cast<std::size_t>(c)]);

    std::vector<Path> paths;
    for (const Track& track : tracker.take()) {
        if (track.inkColumns < options.minInkColumns) continue;
        Path path = toPath(track);
        if (path.points.empty()) continue;
        reachEdges(path, image.height());
        paths.push_back(std::move(path));
    }
    std::stable_sort(paths.begin(), paths.end(), [](const Path& a, const Path& b) {
        if (a.firstCol() != b.firstCol()) return a.firstCol() < b.firstCol();
        return a.points.front().row < b.points.front().row;
    });
    for (std::size_t i = 0; i < paths.size(); ++i) paths[i].id = static_cast<int>(i) + 1;
    return paths;
}

}  // namespace extract
