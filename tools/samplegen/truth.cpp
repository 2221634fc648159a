// SPDX-License-Identifier: MIT
#include "truth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>

#include "text_files.h"

namespace samplegen {

namespace {

// Derives the traffic states each lane should show and writes them next to what the simulated
// vehicles really did. LaneTheory turns a lane's demand and signal into shock lines, and slice
// reads off when a state holds at a given distance. findRect intersects those slices over rows to
// get a rectangle inside the state, and measureEdie sums the vehicles' time and distance over it.
// writeTruth runs this chain for each lane and state, so theory and measurement can be compared
// line by line. Theory works in SI units; values are converted when they are printed.
constexpr double kInf = std::numeric_limits<double>::infinity();
// The bounds are inverted to the extreme, so intersecting this with another slice leaves it empty.
constexpr TimeSlice kNoTime{kInf, -kInf};
// Distance between a rectangle and the edges of its state: the discrete vehicles make the
// shock lines ragged by about one headway.
constexpr double kMarginS = 4.0;
constexpr double kMarginM = 10.0;
constexpr int kMinWidthPx = 8;
constexpr int kMinHeightPx = 8;
// Rectangles keep off the image edges, where a crossing walk would read outside the picture.
constexpr int kBorderPx = 4;

const char* stateName(State state) {
    switch (state) {
        case State::Free:
            return "free";
        case State::Jam:
            return "jam";
        case State::Discharge:
            return "discharge";
    }
    return "";
}

// Rows that lie halfway between two stopped vehicles: a jam rectangle bounded by them holds a
// whole number of vehicles, so its density is 1/d up to the row rounding.
std::vector<bool> jamEdgeRows(const Setup& setup, const LaneTheory& theory) {
    const Scales scales(setup);
    std::vector<bool> edge(static_cast<std::size_t>(setup.heightPx), false);
    for (int j = 0;; ++j) {
        // With the defaults, j = 0 gives 445.88 m and row 65, and j = 1 gives 437.65 m and row 75:
        // one vehicle takes about 9.95 rows.
        const double xM = theory.stopLine - (j + 0.5) * setup.jamSpacingM;
        const int row = static_cast<int>(std::nearbyint(scales.rowOfDistance(xM)));
        // Rows grow with j, so the first one below the image ends the loop. Negative rows, from a
        // stop line beyond the top edge, are only skipped.
        if (row >= setup.heightPx) break;
        if (row >= 0) edge[static_cast<std::size_t>(row)] = true;
    }
    return edge;
}

}  // namespace

// Needs an arrival flow below capacity. At capacity the queue shock is as fast as the discharge
// wave, the two never meet and the apex formula divides by zero.
LaneTheory::LaneTheory(const Setup& setup, int laneIndex) {
    const LaneSetup& lane = setup.lanes[laneIndex];
    freeSpeed = setup.freeSpeedMps();
    arrivalFlow = lane.arrivalFlowVph / 3600.0;
    freeDensity = arrivalFlow / freeSpeed;
    jamDensity = 1.0 / setup.jamSpacingM;
    // With the defaults this is 25 / (8.235 + 25 * 1.5) = 0.547 veh/s, about 1968 veh/h.
    capacityFlow = freeSpeed / (setup.jamSpacingM + freeSpeed * setup.tauS);
    capacityDensity = capacityFlow / freeSpeed;
    waveSpeed = -setup.jamSpacingM / setup.tauS;
    // Flow difference over density difference between the arriving traffic and the jam, whose flow
    // is zero. The result is negative because the queue grows upstream; for 1300 veh/h it is about
    // -3.38 m/s.
    queueShock = arrivalFlow / (freeDensity - jamDensity);
    stopLine = setup.stopLineM;
    stopStart = lane.stopStartS;
    stopEnd = lane.stopStartS + lane.stopDurationS;
    // The queue's back leaves the stop line at stopStart and the faster wave at stopEnd; this is
    // where the two lines cross. The first default lane gives 120 + 219.6 / 2.115, about 224 s, at
    // about 99.5 m.
    apexTime = stopStart + waveSpeed * lane.stopDurationS / (waveSpeed - queueShock);
    apexDistance = stopLine + queueShock * (apexTime - stopStart);
}

// Neighbouring states share their bounds. In the first default lane at 400 m, free flow ends at
// about 134.8 s, the jam lasts until about 169.1 s and the discharge until about 235.9 s.
TimeSlice LaneTheory::slice(State state, double xM) const {
    const double upstream = stopLine - xM;  // > 0 below the stop line
    switch (state) {
        case State::Free:
            if (upstream >= 0) return {-kInf, stopStart + upstream / -queueShock};
            // upstream is negative here, so subtracting it adds the travel time from the stop
            // line: at 475 m free flow ends 25 / 25 = 1 s after stopStart.
            return {-kInf, stopStart - upstream / freeSpeed};
        case State::Jam:
            if (upstream < 0) return kNoTime;
            // Upstream of the apex the shock arrives later than the wave, so lo exceeds hi and the
            // slice is empty without a further test.
            return {stopStart + upstream / -queueShock, stopEnd + upstream / -waveSpeed};
        case State::Discharge: {
            if (xM < apexDistance) return kNoTime;
            // The discharge ends with the vehicle that met the queue at the apex, followed from
            // there at free speed. Arrivals behind it flow freely again, but State::Free covers
            // only the time before the wave.
            const double hi = apexTime + (xM - apexDistance) / freeSpeed;
            if (upstream >= 0) return {stopEnd + upstream / -waveSpeed, hi};
            return {stopEnd - upstream / freeSpeed, hi};
        }
    }
    return kNoTime;
}

// Tries every allowed pair of top and bottom rows. For a fixed top row the common time window can
// only shrink as the bottom row moves down, so each further row costs one intersection and an
// empty window ends the search for that top row.
std::optional<PixelRect> findRect(const Setup& setup, const LaneTheory& theory, State state) {
    const Scales scales(setup);
    const int h = setup.heightPx;
    // With the defaults this is ceil(10 * 604 / 500) = ceil(12.08) = 13 rows.
    const int marginRows =
        static_cast<int>(std::ceil(kMarginM * (setup.heightPx + 4) / setup.lengthM));
    // Slices of every row the margins can reach, row r at index r + marginRows.
    std::vector<TimeSlice> rows;
    for (int r = -marginRows; r < h + marginRows; ++r) {
        rows.push_back(theory.slice(state, scales.distanceOfRow(r)));
    }
    const std::vector<bool> jamEdges = jamEdgeRows(setup, theory);
    // Only a jam rectangle is tied to the rows between vehicles; the other states may start and
    // end on any row.
    auto isEdge = [&](int row) {
        return state != State::Jam || jamEdges[static_cast<std::size_t>(row)];
    };
    const double firstS = scales.timeOfColumn(kBorderPx);
    const double lastS = scales.timeOfColumn(setup.widthPx - 1 - kBorderPx);

    std::optional<PixelRect> best;
    long bestArea = 0;
    for (int y1 = kBorderPx; y1 < h - kBorderPx; ++y1) {
        if (!isEdge(y1)) continue;
        // Intersection of the slices of rows y1 - margin .. y3 + margin, grown with y3.
        double lo = -kInf;
        double hi = kInf;
        for (int r = y1 - marginRows; r <= y1 + marginRows; ++r) {
            lo = std::max(lo, rows[static_cast<std::size_t>(r + marginRows)].lo);
            hi = std::min(hi, rows[static_cast<std::size_t>(r + marginRows)].hi);
        }
        for (int y3 = y1 + 1; y3 < h - kBorderPx && lo < hi; ++y3) {
            // The index holds row y3 + marginRows, since the table starts at row -marginRows. The
            // rows before it are already in lo and hi.
            const TimeSlice& added = rows[static_cast<std::size_t>(y3 + 2 * marginRows)];
            lo = std::max(lo, added.lo);
            hi = std::min(hi, added.hi);
            // This test must follow the intersection: a row rejected as a bottom edge still lies
            // inside taller rectangles and has to narrow their window.
            if (!isEdge(y3) || y3 - y1 < kMinHeightPx) continue;
            // Clamping to the image also replaces the infinite start of a free slice by a finite
            // time, which the conversion to int below depends on.
            const double t1 = std::max(lo + kMarginS, firstS);
            const double t3 = std::min(hi - kMarginS, lastS);
            if (t1 >= t3) continue;
            // Rounding up on the left and down on the right keeps the rectangle within the time
            // window.
            const int x1 = static_cast<int>(std::ceil(scales.columnOfTime(t1)));
            const int x3 = static_cast<int>(std::floor(scales.columnOfTime(t3)));
            if (x3 - x1 < kMinWidthPx) continue;
            const long area = static_cast<long>(x3 - x1) * (y3 - y1);
            // The strict comparison keeps the first of equal areas, the one with the higher top
            // edge.
            if (area > bestArea) {
                bestArea = area;
                best = PixelRect{x1, y1, x3, y3};
            }
        }
    }
    return best;
}

// Treats motion between two steps as a straight line and adds the fraction of each piece inside
// the rectangle. A piece from 100 m to 101.25 m with x1M = 100.5 enters at 0.4, so it adds 0.6 *
// 0.05 = 0.03 s and 0.75 m. The rectangle needs a positive width and height, as its area is a
// divisor.
EdieValues measureEdie(const std::vector<Vehicle>& vehicles, const Setup& setup, double t1S,
                       double t2S, double x1M, double x2M) {
    const double dt = setup.stepS;
    double timeS = 0;
    double distanceM = 0;
    // Rounded outwards, so steps that the rectangle's time edges cut through are included and then
    // clipped.
    const long firstK = static_cast<long>(std::floor(t1S / dt));
    const long lastK = static_cast<long>(std::ceil(t2S / dt));
    for (const Vehicle& v : vehicles) {
        for (long k = std::max(firstK, v.firstStep) + 1; k <= std::min(lastK, v.lastStep()); ++k) {
            // Clip the straight piece between two steps to the rectangle (Liang-Barsky).
            const double ta = (k - 1) * dt;
            const double xa = v.positionAt(k - 1);
            const double dx = v.positionAt(k) - xa;
            double s0 = std::max(0.0, (t1S - ta) / dt);
            double s1 = std::min(1.0, (t2S - ta) / dt);
            // A standing vehicle would cause a division by zero below. It still adds time but no
            // distance, which gives a jam its density at zero flow.
            if (dx == 0) {
                if (xa < x1M || xa > x2M) continue;
            } else {
                const double sa = (x1M - xa) / dx;
                const double sb = (x2M - xa) / dx;
                s0 = std::max(s0, std::min(sa, sb));
                s1 = std::min(s1, std::max(sa, sb));
            }
            if (s1 <= s0) continue;
            timeS += (s1 - s0) * dt;
            distanceM += (s1 - s0) * std::abs(dx);
        }
    }
    const double areaKmH = (x2M - x1M) / 1000.0 * (t2S - t1S) / 3600.0;
    // Vehicle hours over km h give veh/km, and vehicle kilometres over km h give veh/h. Without
    // vehicles k is 0, and the speed is reported as 0 instead of dividing by it.
    const double k = timeS / 3600.0 / areaKmH;
    const double q = distanceM / 1000.0 / areaKmH;
    return {k, q, k > 0 ? q / k : 0.0};
}

void writeTruth(const std::string& path, const Setup& setup,
                const std::vector<std::vector<Vehicle>>& lanes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);
    std::FILE* f = file.get();
    const Scales scales(setup);

    std::fputs(
        "# Kymolane sample image set: the true traffic of the simulation behind the lane "
        "images.\n"
        "# Every line that does not start with '#' is one fact: a key and its values, or\n"
        "# \"lane N key values\" for lane image N (file laneN.bmp). Units are in the keys:\n"
        "# _m metres, _s seconds, _min minutes, _kmh km/h, _vph veh/h, _vpkm veh/km,\n"
        "# _px pixel columns (X) and rows (Y) of the lane images.\n"
        "# Pixels: column X = t_min * (width_px + 4) / duration_min,\n"
        "#         row Y = (length_m - x_m) * (height_px + 4) / length_m (top row = downstream).\n"
        "# Model: Newell's car following, x_n(t) = min(x_n(t - dt) + vf dt, x_{n-1}(t - tau) - "
        "d),\n"
        "#   a virtual signal at stop_line_m holds the vehicles upstream of it during "
        "stop_window.\n"
        "# Theory (triangular fundamental diagram): free (q arrival, k = q / vf), jam (q = 0,\n"
        "#   k = 1000 / d), capacity q_c = vf / (d + vf tau), wave speed -d / tau. The jam is the\n"
        "#   triangle (stop start, stop line), (stop end, stop line), jam_apex; the apex may lie\n"
        "#   below x = 0, outside the image.\n"
        "# jam_box_*: bounding box of the stopped vehicles inside the image (simulated).\n"
        "# rect NAME X1 Y1 X3 Y3 K_VPKM Q_VPH V_KMH: a rectangle (corner 1 upper left, corner 3\n"
        "#   lower right) wholly inside state NAME (free = before the wave, jam, discharge),\n"
        "#   with Edie's k = total time / area and q = total distance / area of the simulated\n"
        "#   vehicles over exactly that rectangle.\n"
        "# rect_span NAME T1_MIN T3_MIN X_LOW_M X_HIGH_M: the same rectangle in minutes and "
        "metres.\n"
        "# theory NAME K_VPKM Q_VPH V_KMH: the state's values by the theory.\n",
        f);
    std::fprintf(f, "length_m %g\n", setup.lengthM);
    std::fprintf(f, "duration_min %g\n", setup.durationMin);
    std::fprintf(f, "width_px %d\n", setup.widthPx);
    std::fprintf(f, "height_px %d\n", setup.heightPx);
    std::fprintf(f, "lanes %zu\n", lanes.size());
    std::fprintf(f, "free_speed_kmh %g\n", setup.freeSpeedKmh);
    std::fprintf(f, "tau_s %g\n", setup.tauS);
    std::fprintf(f, "jam_spacing_m %g\n", setup.jamSpacingM);
    std::fprintf(f, "wave_speed_kmh %.4f\n", -setup.jamSpacingM / setup.tauS * 3.6);
    std::fprintf(f, "step_s %g\n", setup.stepS);
    std::fprintf(f, "seed %u\n", static_cast<unsigned>(setup.seed));

    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // Reads setup.lanes[i], so lanes must not have more entries than the setup and must be in
        // the same order.
        const LaneTheory th(setup, static_cast<int>(i));
        const std::vector<Vehicle>& vehicles = lanes[i];
        // The values go to printf unchanged, so their types have to match the format: a zero for
        // %.4f must be written 0.0, and %d needs an int.
        auto fact = [&](const char* key, const char* format, auto... values) {
            std::fprintf(f, "lane %d %s ", n, key);
            std::fprintf(f, format, values...);
            std::fputc('\n', f);
        };
        fact("image", "lane%d.bmp", n);
        fact("vehicles", "%d", recordedVehicleCount(setup, vehicles));
        fact("arrival_flow_vph", "%.4f", th.arrivalFlow * 3600);
        fact("free_speed_kmh", "%.4f", th.freeSpeed * 3.6);
        fact("free_density_vpkm", "%.4f", th.freeDensity * 1000);
        fact("jam_flow_vph", "%.4f", 0.0);
        fact("jam_density_vpkm", "%.4f", th.jamDensity * 1000);
        fact("capacity_flow_vph", "%.4f", th.capacityFlow * 3600);
        fact("capacity_density_vpkm", "%.4f", th.capacityDensity * 1000);
        fact("tau_s", "%g", setup.tauS);
        fact("jam_spacing_m", "%g", setup.jamSpacingM);
        fact("wave_speed_kmh", "%.4f", th.waveSpeed * 3.6);
        fact("queue_shock_kmh", "%.4f", th.queueShock * 3.6);
        fact("stop_line_m", "%g", th.stopLine);
        fact("stop_line_px", "%.1f", scales.rowOfDistance(th.stopLine));
        fact("stop_window_min", "%.4f %.4f", th.stopStart / 60, th.stopEnd / 60);
        fact("stop_window_px", "%.1f %.1f", scales.columnOfTime(th.stopStart),
             scales.columnOfTime(th.stopEnd));
        fact("jam_apex_min_m", "%.4f %.2f", th.apexTime / 60, th.apexDistance);
        fact("jam_apex_px", "%.1f %.1f", scales.columnOfTime(th.apexTime),
             scales.rowOfDistance(th.apexDistance));

        // Starts inverted, so t1 <= t2 holds further down only if a stopped sample was found;
        // otherwise no jam_box lines are written.
        double t1 = kInf, t2 = -kInf, x1 = kInf, x2 = -kInf;
        for (const Vehicle& v : vehicles) {
            for (long k = v.firstStep; k <= v.lastStep(); ++k) {
                const double xM = v.positionAt(k);
                // The exact comparison with zero works because a held vehicle gets the same
                // minimum at each step, either the stop line or its standing leader's position
                // less the spacing, so its difference is exactly 0.
                if (!isRecorded(setup, k, xM) ||
                    v.speedAt(k, setup.stepS, setup.freeSpeedMps()) != 0.0) {
                    continue;
                }
                const double tS = k * setup.stepS;
                t1 = std::min(t1, tS);
                t2 = std::max(t2, tS);
                x1 = std::min(x1, xM);
                x2 = std::max(x2, xM);
            }
        }
        if (t1 <= t2) {
            fact("jam_box_min", "%.4f %.4f", t1 / 60, t2 / 60);
            fact("jam_box_m", "%.2f %.2f", x1, x2);
            // Rows count downwards from the downstream end, so the larger distance x2 gives the
            // upper row and comes first.
            fact("jam_box_px", "%d %d %d %d",
                 static_cast<int>(std::nearbyint(scales.columnOfTime(t1))),
                 static_cast<int>(std::nearbyint(scales.rowOfDistance(x2))),
                 static_cast<int>(std::nearbyint(scales.columnOfTime(t2))),
                 static_cast<int>(std::nearbyint(scales.rowOfDistance(x1))));
        }

        for (State state : {State::Free, State::Jam, State::Discharge}) {
            const char* name = stateName(state);
            const std::optional<PixelRect> rect = findRect(setup, th, state);
            if (rect) {
                // The bounds are taken back from the whole pixels, not from the time window of the
                // search, so the measured values belong to exactly the rectangle that is printed.
                const double rt1 = scales.timeOfColumn(rect->x1);
                const double rt3 = scales.timeOfColumn(rect->x3);
                const double rx1 = scales.distanceOfRow(rect->y3);
                const double rx2 = scales.distanceOfRow(rect->y1);
                const EdieValues e = measureEdie(vehicles, setup, rt1, rt3, rx1, rx2);
                fact("rect", "%s %d %d %d %d %.4f %.4f %.4f", name, rect->x1, rect->y1, rect->x3,
                     rect->y3, e.kVpkm, e.qVph, e.vKmh);
                fact("rect_span", "%s %.4f %.4f %.2f %.2f", name, rt1 / 60, rt3 / 60, rx1, rx2);
            }
            // The theory line is written even when no rectangle was found. For the first default
            // lane it gives 14.44 veh/km at 1300 veh/h for free flow, 121.43 at 0 for the jam and
            // 21.87 at about 1968 for the discharge.
            double k = th.freeDensity, q = th.arrivalFlow;
            if (state == State::Jam) {
                k = th.jamDensity;
                q = 0;
            } else if (state == State::Discharge) {
                k = th.capacityDensity;
                q = th.capacityFlow;
            }
            fact("theory", "%s %.4f %.4f %.4f", name, k * 1000, q * 3600, k > 0 ? q / k * 3.6 : 0);
        }
    }
    // Flushed while the result can still be checked; the handle's deleter discards what fclose
    // returns.
    if (std::fflush(f) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace samplegen
