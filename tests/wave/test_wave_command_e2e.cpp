// SPDX-License-Identifier: MIT
// Edit > Estimate Wave Speed through the script runner: on the sample set it logs the wave
// with its interval, draws the fitted line and hands its speed to the next eta click; on a
// set where no vehicle stops it says so and changes nothing.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "e2e/run_script.h"
#include "results/csv.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"
#include "wave_fixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::quoted;
using testing_support::readText;
using wave_test::lines;
using wave_test::numbers;

const std::string kHeader = " Lane         Speed         Density       Flow          X1";

TEST(EstimateWaveE2E, LogsDrawsAndSetsTheWaveSpeedOfTheSampleLane) {
    const fs::path dir = testing_support::sampleSet();
    const double truth = testing_support::sampleTruth("wave_speed_kmh").at(0);
    const auto r = e2e::runScript(dir, "answer " + quoted(dir / "Open_all.txt") +
                                           "\n"
                                           "menu mnuEstimateWave\n"
                                           "print waveSpeed\n"
                                           "save pic(0) wave.bmp\n"
                                           "menu mnuEta\n"
                                           "press pic(0) 600 100\n"
                                           "release pic(0) 600 100\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 1u);
    const double speed = std::stod(r.out[0]);
    EXPECT_NEAR(speed, truth, 0.005 * std::abs(truth));

    const std::vector<std::string> log = lines(readText(dir / "Edie.txt"));
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], kHeader);
    // "**NEW WAVE:**", the speed, the interval's ends and the vehicles used, in print zones.
    ASSERT_EQ(log[1].rfind("**NEW WAVE:** ", 0), 0u) << log[1];
    const std::vector<double> wave = numbers(log[1].substr(13));
    ASSERT_EQ(wave.size(), 4u) << log[1];
    EXPECT_NEAR(wave[0], speed, 1e-3);  // printed to six digits, logged to fifteen
    EXPECT_LE(wave[1], truth);
    EXPECT_GE(wave[2], truth);
    EXPECT_GE(wave[3], 10);
    // The eta click that follows takes it as its wave speed.
    ASSERT_EQ(log[2].rfind("**NEW Eta:**, w= ", 0), 0u) << log[2];
    EXPECT_EQ(numbers(log[2].substr(17)), std::vector<double>{wave[0]});

    // Its row in Edie.csv: the speed, the interval and the vehicles at full precision.
    const std::string table = readText(dir / "Edie.csv");
    std::size_t pos = 0;
    std::string error;
    const auto header = results::readCsvRecord(table, pos, error);
    ASSERT_TRUE(header) << error;
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header->begin(), header->end(), name) -
                                        header->begin());
    };
    std::optional<std::vector<std::string>> row;
    while ((row = results::readCsvRecord(table, pos, error)) &&
           row->at(column("kind")) != "wave fit") {
    }
    ASSERT_TRUE(row) << table;
    EXPECT_EQ(row->at(column("lane")), "1");
    EXPECT_EQ(row->at(column("status")), "logged");
    EXPECT_NEAR(std::stod(row->at(column("wave_speed_km_h"))), wave[0], 1e-9);
    EXPECT_NEAR(std::stod(row->at(column("wave_speed_low_km_h"))), wave[1], 1e-9);
    EXPECT_NEAR(std::stod(row->at(column("wave_speed_high_km_h"))), wave[2], 1e-9);
    EXPECT_EQ(std::stod(row->at(column("count"))), wave[3]);
    // The eta records that follow carry the bounds of their tau and d.
    int records = 0;
    while ((row = results::readCsvRecord(table, pos, error))) {
        if (row->at(column("kind")) != "eta record") continue;
        ++records;
        const auto value = [&](const char* name) { return std::stod(row->at(column(name))); };
        EXPECT_LE(value("tau_low_s"), value("tau_s"));
        EXPECT_GE(value("tau_high_s"), value("tau_s"));
        EXPECT_LE(value("d_low_m"), value("d_m"));
        EXPECT_GE(value("d_high_m"), value("d_m"));
    }
    EXPECT_GT(records, 0);

    // The fitted line is drawn in red through the drive-offs.
    const QImage drawn(QString::fromStdString((dir / "wave.bmp").string()));
    int red = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) red += (drawn.pixel(x, y) & 0xffffff) == 0xff0000;
    EXPECT_GT(red, 100);
}

TEST(EstimateWaveE2E, SaysSoAndChangesNothingWhereNoVehicleStops) {
    testing_support::TempDir dir;
    testing_support::writeImageSet(dir.path(), 1, 300, 100, 100, 5);
    const auto r = e2e::runScript(dir.path(), "answer " + quoted(dir / "Open_all.txt") +
                                                  "\n"
                                                  "menu mnuEstimateWave\n"
                                                  "print waveSpeed\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, std::vector<std::string>{"-19.7624"});
    EXPECT_NE(r.err.find("status: Too few stopped vehicles: 0 stop and drive off here, at least 5 "
                         "are needed to fit the wave: the wave speed stays -19.7624 km/h."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(lines(readText(dir / "Edie.txt")), std::vector<std::string>{kHeader});
}

}  // namespace
