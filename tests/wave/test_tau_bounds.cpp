// SPDX-License-Identifier: MIT
// The bounds of tau records held against the sample set's truth: in each lane's jam, series
// started on every stopped vehicle of the truth's jam rectangle measure their immediate leader
// along the wave line; while that leader stands, Newell's model puts it exactly tau = 1.5 s
// and d = 8.235 m ahead. The truth must lie inside the bounds of at least 95 % of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QImage>

#include "support/sample_set.h"
#include "wave/tau_bounds.h"

namespace {

using testing_support::sampleSet;
using testing_support::sampleTruth;

const measure::Scales kScales{500, 15 * 2404 / 10.0, 15 * 604 / 500.0};

TEST(TauBoundsAgainstTruth, HoldTheTrueTauAndSpacingOfStandingLeaders) {
    const double tauS = sampleTruth("tau_s").at(0), dM = sampleTruth("jam_spacing_m").at(0);
    const double waveKmh = sampleTruth("wave_speed_kmh").at(0);
    const double w = -waveKmh * (1000.0 / 60) * kScales.xf / kScales.tf;
    int records = 0, tauIn = 0, dIn = 0;
    double tauError = 0, dError = 0;
    std::vector<double> tauWidth, dWidth;
    for (int lane = 1; lane <= 3; ++lane) {
        const std::string file = (sampleSet() / ("lane" + std::to_string(lane) + ".bmp")).string();
        surface::Surface pic;
        pic.setScaleMode(surface::ScaleMode::Pixels);
        ASSERT_TRUE(pic.load(file).isOk());
        const std::vector<double> rect = sampleTruth("lane " + std::to_string(lane) + " rect jam");
        const QImage image(QString::fromStdString(file));
        const int x = static_cast<int>((rect[0] + rect[2]) / 2);
        for (int y = static_cast<int>(rect[1]); y < rect[3]; ++y) {
            if ((image.pixel(x, y) & 0xffffff) == 0xffffff) continue;
            const wave::TauSettings set{20, 4, 0, 1};
            const wave::TauSeries series = wave::measureTauSeries(
                pic, {x - 20.0, y - 1.0}, w, set, kScales, waveKmh, [](auto, auto) {});
            for (const wave::TauRecord& r : series.records) {
                if (r.vLeader != 0) continue;
                const wave::TauBounds b = wave::tauBounds(r, w, set, kScales, waveKmh);
                ++records;
                tauError = std::max(tauError, std::abs(r.tau - tauS));
                dError = std::max(dError, std::abs(r.d - dM));
                tauIn += b.tau.contains(tauS);
                dIn += b.d.contains(dM);
                tauWidth.push_back(b.tau.width() / tauS);
                dWidth.push_back(b.d.width() / dM);
            }
        }
    }
    std::sort(tauWidth.begin(), tauWidth.end());
    std::sort(dWidth.begin(), dWidth.end());
    ASSERT_GE(records, 20);
    std::printf(
        "%d records with a standing leader: tau inside %.1f %% (median width %.1f %%), "
        "d inside %.1f %% (median width %.1f %%); largest errors %.3f s and %.3f m\n",
        records, 100.0 * tauIn / records, 100 * tauWidth[tauWidth.size() / 2],
        100.0 * dIn / records, 100 * dWidth[dWidth.size() / 2], tauError, dError);
    EXPECT_GE(tauIn, 0.95 * records);
    EXPECT_GE(dIn, 0.95 * records);
}

}  // namespace
