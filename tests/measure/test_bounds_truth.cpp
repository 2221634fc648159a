// SPDX-License-Identifier: MIT
// The bounds of Edie's measurements held against the sample set's truth: every `rect` of
// truth.txt and squares placed at random inside each state, measured from the lane images and
// computed exactly from the simulated vehicles (vehicles.txt). The exact value must lie inside
// the bounds for at least 95 % of the regions; the median width relative to the value is
// printed, so that the bounds are seen to be no wider than they need be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "measure/bounds.h"
#include "measure/edie_result.h"
#include "support/sample_set.h"
#include "support/vehicles.h"

namespace {

using testing_support::sampleSet;
using testing_support::sampleTruth;

constexpr int kLanes = 3;
// The simulated picture's extent in pixels, and the ten minutes and 500 m of road it covers.
constexpr double kWidth = 2400, kHeight = 600, kDurationMin = 10, kLengthM = 500;
// Picture units per minute and per metre at 15 units a pixel. The time scale is 15 * 2404 / 10 =
// 3606 units a minute, or 240.4 columns, so a column lasts about 0.25 s.
const measure::Scales kScales{kLengthM, 15 * (kWidth + 4) / kDurationMin,
                              15 * (kHeight + 4) / kLengthM};

double secondsOfColumn(double x) {
    return kScales.timeOfColumnMin(x) * 60;
}

struct Exact {
    double k, q, v;
};
// Expects an upright box with fromBox's corner order: X[0] and X[2] are its left and right sides,
// Y[0] its top and Y[1] its bottom. Distance grows up the picture, so the bottom row gives the
// smaller distance x1, and swapping the two would turn the area negative.
Exact exactOver(const testing_support::VehiclePaths& vehicles, const measure::Quad& r) {
    const double t1 = secondsOfColumn(r.X[0]), t2 = secondsOfColumn(r.X[2]);
    const double x1 = kScales.distanceOfRow(r.Y[1]), x2 = kScales.distanceOfRow(r.Y[0]);
    const auto [timeS, distM] = testing_support::exactTotals(vehicles, t1, t2, x1, x2);
    const double areaKmH = (x2 - x1) / 1000 * (t2 - t1) / 3600;
    // Vehicle hours and vehicle km per km h. One vehicle covering 500 m in 36 s, in a region of
    // just that size (0.005 km h), gives k = 2 veh/km, q = 100 veh/h and v = 50 km/h.
    const double k = timeS / 3600 / areaKmH, q = distM / 1000 / areaKmH;
    return {k, q, timeS > 0 ? q / k : 0};
}

// Takes a copy, so sorting leaves the caller's list in order. An even count yields the upper of
// the middle two: 3 for {1, 2, 3, 4}.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? NAN : v[v.size() / 2];
}

struct Tally {
    int regions = 0, kIn = 0, qIn = 0, vIn = 0, vRegions = 0;
    // Inside this struct kWidth is this list and hides the picture width of the same name.
    std::vector<double> kWidth, qWidth, vWidth, kError, qWidthVph;
    // Dereferences r.k, b.k and b.q unchecked: the caller must have asserted them first.
    void add(const measure::EdieResult& r, const measure::EdieBounds& b, const Exact& e) {
        ++regions;
        kIn += b.k->contains(e.k);
        qIn += b.q->contains(e.q);
        kWidth.push_back(b.k->width() / e.k);
        kError.push_back(std::abs(*r.k - e.k) / e.k);
        // Relative widths blow up as the flow nears 0, so such regions count only in the absolute
        // widths below.
        if (e.q > 1) qWidth.push_back(b.q->width() / e.q);
        qWidthVph.push_back(b.q->width());
        if (r.v && e.v > 0.5) {
            ++vRegions;
            // A measured speed without bounds counts as a miss, since vRegions has already grown.
            vIn += b.v && b.v->contains(e.v);
            if (b.v) vWidth.push_back(b.v->width() / e.v);
        }
    }
};

TEST(BoundsAgainstTruth, HoldTheExactValueForNineteenRegionsInTwenty) {
    std::map<std::string, Tally> byState;
    // The fixed seed repeats the same squares on every run; an added or removed draw shifts all
    // the later ones.
    std::mt19937 random(18);
    for (int lane = 1; lane <= kLanes; ++lane) {
        surface::Surface pic;
        pic.setScaleMode(surface::ScaleMode::Pixels);
        ASSERT_TRUE(pic.load(sampleSet() / ("lane" + std::to_string(lane) + ".bmp")).isOk());
        const auto vehicles = testing_support::readVehicles(sampleSet() / "vehicles.txt", lane);
        for (const std::string state : {"free", "jam", "discharge"}) {
            const std::vector<double> rect =
                sampleTruth("lane " + std::to_string(lane) + " rect " + state);
            // The state's own rectangle must stay first: the printout below picks it out by its
            // place.
            std::vector<measure::Quad> regions{
                measure::Quad::fromBox(rect[0], rect[1], rect[2], rect[3])};
            // Squares inside the state's rectangle: whole pixels, and for half of them
            // fractional corners as a zoomed view's gesture leaves them.
            for (int i = 0; i < 200; ++i) {
                const double w = rect[2] - rect[0], h = rect[3] - rect[1];
                std::uniform_real_distribution<double> u(0, 1);
                // Sides run from 8 pixels to the whole rectangle, which must itself measure at
                // least 8 each way. The start is then drawn from the room left over, w - sw,
                // keeping the square inside.
                const double sw = 8 + u(random) * (w - 8), sh = 8 + u(random) * (h - 8);
                double x1 = rect[0] + u(random) * (w - sw), y1 = rect[1] + u(random) * (h - sh);
                double x3 = x1 + sw, y3 = y1 + sh;
                if (i % 2 == 0) {
                    x1 = std::round(x1), y1 = std::round(y1);
                    x3 = std::round(x3), y3 = std::round(y3);
                }
                regions.push_back(
                    measure::Quad::fromBox(static_cast<float>(x1), static_cast<float>(y1),
                                           static_cast<float>(x3), static_cast<float>(y3)));
            }
            for (const measure::Quad& region : regions) {
                const measure::EdieResult r = measure::measureRegion(pic, region, kScales, {});
                const measure::EdieBounds b = measure::edieBounds(r, kScales);
                // Stops the test before an absent value is dereferenced here or in add().
                ASSERT_TRUE(r.k && b.k && b.q);
                EXPECT_TRUE(b.k->contains(*r.k) && b.q->contains(r.q));
                const Exact ex = exactOver(vehicles, region);
                if (&region == &regions.front())
                    std::printf(
                        "lane %d rect %-9s k = %.1f [%.1f - %.1f] (exact %.1f), q = %.0f "
                        "[%.0f - %.0f] (exact %.0f)\n",
                        lane, state.c_str(), *r.k, b.k->low, b.k->high, ex.k, r.q, b.q->low,
                        b.q->high, ex.q);
                // Pools the three lanes: 3 * 201 = 603 regions a state, so at least 573 must hold
                // the exact value.
                byState[state].add(r, b, ex);
            }
        }
    }
    for (const auto& [state, t] : byState) {
        std::printf(
            "%-9s %3d regions: k inside %5.1f %% (median width %5.1f %%, median error %5.2f "
            "%%), q inside %5.1f %% (width %5.1f %%, %.1f veh/h), v inside %5.1f %% of %d (width "
            "%5.1f "
            "%%)\n",
            state.c_str(), t.regions, 100.0 * t.kIn / t.regions, 100 * median(t.kWidth),
            100 * median(t.kError), 100.0 * t.qIn / t.regions, 100 * median(t.qWidth),
            median(t.qWidthVph), 100.0 * t.vIn / std::max(1, t.vRegions), t.vRegions,
            100 * median(t.vWidth));
        EXPECT_GE(t.kIn, 0.95 * t.regions) << state;
        EXPECT_GE(t.qIn, 0.95 * t.regions) << state;
        EXPECT_GE(t.vIn, 0.95 * t.vRegions) << state;
    }
}

}  // namespace
