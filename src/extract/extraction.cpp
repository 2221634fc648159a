// SPDX-License-Identifier: MIT
#include "extract/extraction.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace extract {

namespace {

// Rows r0..r1 of ink in one column.
struct Run {
    int r0 = 0;
    int r1 = 0;
    double centre() const { return 0.5 * (r0 + r1); }
};

constexpr int kBand = 256;  // columns read at a time
constexpr QRgb kMagentaRgb = surface::toRgb(surface::kMagenta) & 0xffffffu;

// Ink of 64 pixels from `line` (fewer at a row's end) as bits, pixel i at bit i.
std::uint64_t inkBits(const QRgb* line, int n, surface::InkRule rule) {
    std::uint64_t bits = 0;
    int i = 0;
    if (rule.isDefault()) {
#if defined(__SSE2__)
        // Four pixels a step: not white and not magenta, alpha set aside.
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
        const __m128i white = _mm_set1_epi32(static_cast<int>(0xffffffffu));
        const __m128i magenta = _mm_set1_epi32(static_cast<int>(0xff000000u | kMagentaRgb));
        for (; i + 4 <= n; i += 4) {
            const __m128i p =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i)), opaque);
            const __m128i road =
                _mm_or_si128(_mm_cmpeq_epi32(p, white), _mm_cmpeq_epi32(p, magenta));
            const auto four =
                static_cast<std::uint64_t>(~_mm_movemask_ps(_mm_castsi128_ps(road)) & 0xf);
            bits |= four << i;
        }
#endif
        for (; i < n; ++i) {
            const QRgb p = line[i] & 0xffffffu;
            bits |= static_cast<std::uint64_t>(p != 0xffffffu && p != kMagentaRgb) << i;
        }
        return bits;
    }
    for (; i < n; ++i) {
        const QRgb p = line[i] & 0xffffffu;
        bits |= static_cast<std::uint64_t>(rule.isInk(p) && p != kMagentaRgb) << i;
    }
    return bits;
}

// The ink of the whole picture as bits, read once in the picture's own order in memory: row
// r's word w holds columns 64 w .. 64 w + 63, column 64 w + i at bit i.
struct InkBits {
    int words = 0;  // a row
    std::vector<std::uint64_t> bits;
    std::uint64_t at(int row, int word) const {
        return bits[static_cast<std::size_t>(row) * static_cast<std::size_t>(words) +
                    static_cast<std::size_t>(word)];
    }
};

InkBits inkBitsOf(const QImage& image, surface::InkRule rule) {
    InkBits ink;
    const int w = image.width();
    ink.words = (w + 63) / 64;
    ink.bits.resize(static_cast<std::size_t>(ink.words) * static_cast<std::size_t>(image.height()));
    std::size_t k = 0;
    for (int r = 0; r < image.height(); ++r) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(r));
        for (int base = 0; base < w; base += 64)
            ink.bits[k++] = inkBits(line + base, std::min(64, w - base), rule);
    }
    return ink;
}

// The runs of columns 64 w0 .. 64 w0 + runs.size() - 1 (a band of whole words). A row's ink is
// compared with the row above 64 columns at a time: only where they differ does a run start
// or end.
void bandRuns(const InkBits& ink, int height, int w0, std::vector<std::vector<Run>>& runs,
              std::vector<int>& open) {
    const int n = static_cast<int>(runs.size());
    const int words = (n + 63) / 64;
    for (auto& column : runs) column.clear();
    open.assign(runs.size(), -1);
    std::uint64_t above[kBand / 64] = {};
    for (int r = 0; r < height; ++r) {
        for (int w = 0; w < words; ++w) {
            const int base = 64 * w;
            const std::uint64_t bits = ink.at(r, w0 + w);
            std::uint64_t changed = bits ^ above[w];
            above[w] = bits;
            while (changed) {
                const int i = base + std::countr_zero(changed);
                changed &= changed - 1;
                int& start = open[static_cast<std::size_t>(i)];
                if (start < 0) {
                    start = r;
                } else {
                    runs[static_cast<std::size_t>(i)].push_back({start, r - 1});
                    start = -1;
                }
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        const int start = open[static_cast<std::size_t>(i)];
        if (start >= 0) runs[static_cast<std::size_t>(i)].push_back({start, height - 1});
    }
}

struct Point {
    int col;
    float row;
    std::uint16_t thickness;  // rows of its run, at most 65535 counted
    bool own;                 // the path's own run, not a contact
    bool cutByEdge;
};

struct Track {
    std::vector<Point> points;
    Run last;  // the last run of its own
    int lastCol = 0;
    double slope = 0;  // rows a column, from its last two runs of its own
    int contactColumns = 0;
    int inkColumns = 0;
    std::size_t hint = 0;  // the index of its run among its column's runs, where to look next
    int firstCol = 0;
    bool dropped = false;  // a piece of another path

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
        if (!uncontested(c, runs)) contestedColumn(c, runs);
    }

    std::vector<Track> take() { return std::move(m_tracks); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The rows a path may take its next run from: those it swept from its last run to where
    // its slope puts it, with a row to spare, and a row more each column of a gap.
    struct Window {
        double lo, hi;
    };
    static Window window(const Track& track, int c) {
        const int dc = c - track.lastCol;
        const double shift = track.slope * dc;
        const double tol = dc;
        return {track.last.r0 + std::min(shift, 0.0) - tol,
                track.last.r1 + std::max(shift, 0.0) + tol};
    }

    // The runs [first, end) within the window, looked for from the path's hint: runs are in
    // row order and do not overlap, so both their ends rise with the index.
    static std::pair<std::size_t, std::size_t> within(const std::vector<Run>& runs, Window w,
                                                      std::size_t hint) {
        const std::size_t n = runs.size();
        std::size_t b = std::min(hint, n);
        while (b > 0 && runs[b - 1].r1 >= w.lo) --b;
        while (b < n && runs[b].r1 < w.lo) ++b;
        std::size_t e = b;
        while (e < n && runs[e].r0 <= w.hi) ++e;
        return {b, e};
    }

    // The common column: every path has one run in its window and no run is in two windows.
    // Each path takes its run, the other runs start paths. False, with nothing done, when the
    // column is not of this kind.
    bool uncontested(int c, const std::vector<Run>& runs) {
        m_trackRun.resize(m_active.size());
        m_runOwner.assign(runs.size(), kNone);
        for (std::size_t t = 0; t < m_active.size(); ++t) {
            const Track& track = m_tracks[m_active[t]];
            const auto [b, e] = within(runs, window(track, c), track.hint);
            if (e != b + 1 || m_runOwner[b] != kNone) return false;
            m_runOwner[b] = t;
            m_trackRun[t] = b;
        }
        for (std::size_t t = 0; t < m_active.size(); ++t)
            own(m_tracks[m_active[t]], c, runs[m_trackRun[t]], m_trackRun[t]);
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (m_runOwner[r] == kNone) startTrack(c, runs[r], r, m_active);
        return true;
    }

    void startTrack(int c, const Run& run, std::size_t index, std::vector<std::size_t>& into) {
        Track track;
        track.points.reserve(64);
        track.firstCol = c;
        own(track, c, run, index);
        m_tracks.push_back(std::move(track));
        into.push_back(m_tracks.size() - 1);
    }

    // Any column: each path takes the nearest run in its window that no nearer path took.
    void contestedColumn(int c, const std::vector<Run>& runs) {
        m_candidates.clear();
        for (std::size_t t = 0; t < m_active.size(); ++t) addCandidates(t, c, runs);
        // Taken nearest first; where no run has two candidates and no path two runs, as along
        // lines apart from each other, the order does not matter.
        if (contested(runs.size()))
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
        // A path begun during another's gap that took the run the other one wants is a piece
        // of that other path seen again: the older path takes the run, the piece is let go.
        for (std::size_t t = 0; t < m_active.size(); ++t) {
            if (m_trackRun[t] != kNone || m_trackBest[t] == kNone) continue;
            const std::size_t o = m_runOwner[m_trackBest[t]];
            Track& older = m_tracks[m_active[t]];
            Track& piece = m_tracks[m_active[o]];
            if (piece.inkColumns > 2 || older.inkColumns <= 2 || piece.firstCol <= older.lastCol)
                continue;
            m_trackRun[t] = m_trackBest[t];
            m_runOwner[m_trackBest[t]] = t;
            m_trackRun[o] = m_trackBest[o] = kNone;
            piece.dropped = true;
        }
        // A path left without a run whose nearest run another path took is in contact with it.
        for (std::size_t t = 0; t < m_active.size(); ++t) {
            if (m_trackRun[t] == kNone && m_trackBest[t] != kNone)
                m_runShared[m_trackBest[t]] = true;
        }

        std::vector<std::size_t>& still = m_still;
        still.clear();
        for (std::size_t t = 0; t < m_active.size(); ++t) {
            Track& track = m_tracks[m_active[t]];
            std::size_t run = m_trackRun[t];
            if (run == kNone) run = m_trackBest[t];
            bool alive = true;
            if (track.dropped) {
                alive = false;
            } else if (run == kNone) {
                alive = c - track.lastCol <= m_options.maxGapColumns;
            } else if (m_runShared[run]) {
                contact(track, c, runs[run]);
                alive = track.contactColumns <= m_options.maxContactColumns;
            } else {
                own(track, c, runs[run], run);
            }
            if (alive) still.push_back(m_active[t]);
        }
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (m_runOwner[r] == kNone && !m_runShared[r]) startTrack(c, runs[r], r, still);
        std::swap(m_active, m_still);
    }

    bool contested(std::size_t runCount) {
        m_claims.assign(runCount, 0);
        std::size_t previousTrack = kNone;
        for (const Candidate& k : m_candidates) {
            if (k.track == previousTrack || ++m_claims[k.run] > 1) return true;
            previousTrack = k.track;
        }
        return false;
    }

    void addCandidates(std::size_t t, int c, const std::vector<Run>& runs) {
        const Track& track = m_tracks[m_active[t]];
        const double predicted = track.predictedCentre(c);
        const auto [b, e] = within(runs, window(track, c), track.hint);
        for (std::size_t i = b; i < e; ++i)
            m_candidates.push_back({std::abs(runs[i].centre() - predicted), t, i});
    }

    bool cut(const Run& run) const { return run.r0 == 0 || run.r1 == m_height - 1; }

    void own(Track& track, int c, const Run& run, std::size_t index) {
        track.hint = index;
        if (track.inkColumns > 0) {
            const double step = (run.centre() - track.last.centre()) / (c - track.lastCol);
            track.slope = step;
        }
        const int rows = std::min(run.r1 - run.r0 + 1, 65535);
        track.points.push_back({c, static_cast<float>(run.centre()),
                                static_cast<std::uint16_t>(rows), true, cut(run)});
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
        track.points.push_back({c, static_cast<float>(row), 0, false, false});
        ++track.contactColumns;
    }

    int m_height;
    ExtractOptions m_options;
    std::vector<Track> m_tracks;
    std::vector<std::size_t> m_active;
    std::vector<Candidate> m_candidates;
    std::vector<std::size_t> m_still;
    std::vector<int> m_claims;
    std::vector<std::size_t> m_runOwner;
    std::vector<bool> m_runShared;
    std::vector<std::size_t> m_trackRun;
    std::vector<std::size_t> m_trackBest;
};

// A path end (row, with the slope of its last piece) that runs out through the picture's top
// or foot is carried on to the edge itself (row -0.5 or height - 0.5), a point at a fraction
// of a column: the time and distance it spends in the picture's last rows count like the rest.
std::optional<PathPoint> edgePoint(double col, double row, double slope, double direction,
                                   int height) {
    if (std::abs(slope) <= 1) return std::nullopt;
    const double edge = slope * direction < 0 ? -0.5 : height - 0.5;
    const double dc = (edge - row) / slope;
    // Within the column it reached the edge in, which may have been dropped as cut.
    if (!(dc * direction > 0 && std::abs(dc) <= 2)) return std::nullopt;
    return PathPoint{col + dc, edge, true};
}

// The track as a path: contacts after its last ink dropped, a run cut by the picture's top or
// foot at either end dropped when it is thinner than its neighbour (its centre lies beyond the
// edge), each column without a point filled by a straight piece, and the ends carried to the
// edge they run out through. The track's points are let go.
Path toPath(Track& track, int height) {
    std::vector<Point>& pts = track.points;
    std::size_t last = pts.size();
    while (last > 0 && !pts[last - 1].own) --last;
    auto thinCut = [](const Point& end, const Point& next) {
        return end.cutByEdge && next.own && end.thickness < next.thickness;
    };
    std::size_t first = 0;
    while (last - first >= 2 && thinCut(pts[last - 1], pts[last - 2])) --last;
    while (last - first >= 2 && thinCut(pts[first], pts[first + 1])) ++first;

    Path path;
    if (last == first) return path;
    std::optional<PathPoint> before, after;
    if (last - first >= 2) {
        const Point& a = pts[first];
        const Point& b = pts[first + 1];
        before = edgePoint(a.col, a.row, double(b.row - a.row) / (b.col - a.col), -1, height);
        const Point& y = pts[last - 2];
        const Point& z = pts[last - 1];
        after = edgePoint(z.col, z.row, double(z.row - y.row) / (z.col - y.col), 1, height);
    }
    path.points.reserve(static_cast<std::size_t>(pts[last - 1].col - pts[first].col + 3));
    if (before) path.points.push_back(*before);
    for (std::size_t i = first; i < last; ++i) {
        if (i > first) {
            const Point& prev = pts[i - 1];
            const int gap = pts[i].col - prev.col;
            for (int k = 1; k < gap; ++k) {
                const double f = static_cast<double>(k) / gap;
                path.points.push_back(
                    {double(prev.col + k), prev.row + f * (pts[i].row - prev.row), true});
            }
        }
        path.points.push_back({double(pts[i].col), pts[i].row, !pts[i].own});
    }
    if (after) path.points.push_back(*after);
    std::vector<Point>().swap(pts);
    return path;
}

}  // namespace

std::vector<Path> extractPaths(const surface::Surface& picture, const ExtractOptions& options) {
    const QImage& image = picture.trajectoryImage();
    Tracker tracker(image.height(), options);
    const InkBits ink = inkBitsOf(image, picture.inkRule());
    std::vector<std::vector<Run>> runs;
    std::vector<int> open;
    for (int c0 = 0; c0 < image.width(); c0 += kBand) {
        runs.resize(static_cast<std::size_t>(std::min(kBand, image.width() - c0)));
        bandRuns(ink, image.height(), c0 / 64, runs, open);
        for (std::size_t i = 0; i < runs.size(); ++i)
            tracker.column(c0 + static_cast<int>(i), runs[i]);
    }

    std::vector<Path> paths;
    std::vector<Track> tracks = tracker.take();
    for (Track& track : tracks) {
        if (track.dropped || track.inkColumns < options.minInkColumns) continue;
        Path path = toPath(track, image.height());
        // Counted again once the ends cut by the picture's edges are gone.
        const auto own = std::count_if(path.points.begin(), path.points.end(),
                                       [](const PathPoint& p) { return !p.bridged; });
        if (own >= options.minInkColumns) paths.push_back(std::move(path));
    }
    std::stable_sort(paths.begin(), paths.end(), [](const Path& a, const Path& b) {
        if (a.firstCol() != b.firstCol()) return a.firstCol() < b.firstCol();
        return a.points.front().row < b.points.front().row;
    });
    for (std::size_t i = 0; i < paths.size(); ++i) paths[i].id = static_cast<int>(i) + 1;
    return paths;
}

}  // namespace extract
