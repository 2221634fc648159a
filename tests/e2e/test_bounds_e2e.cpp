// SPDX-License-Identifier: MIT
// The bounds of a measurement on the q-k diagram, through the script runner: with
// Options > q-k Error Bars a Square draws them across its point, and only there: the log and
// the readout stay as they are without it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;

struct Measured {
    std::string log, readout, kBounds, table;
    QImage diagram;
};

// A flat Square in lane 1's free flow, 292 columns by 12 rows: its vehicles cross the
// horizontal sides, each crossing's column known to a pixel, and spend only 1.6 columns each
// inside, so the density's bounds are wide (about 11.7 to 18.0 veh/km).
Measured squareInFreeFlow(bool errorBars) {
    testing_support::TempDir dir;
    testing_support::copySampleSet(dir.path());
    const auto r =
        e2e::runScript(dir.path(), "answer \"" + (dir / "Open_all.txt").string() + "\"\n" +
                                       (errorBars ? "menu mnuqkErrorBars\n" : "") +
                                       "menu mnuSquare\n"
                                       "drag pic(0) 24 336 316 348\n"
                                       "print Text3\n"
                                       "print lastKBounds\n"
                                       "save picLg(0) qk.bmp\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.size(), 2u);
    return {readText(dir / "Edie.txt"), r.out.size() > 0 ? r.out[0] : "",
            r.out.size() > 1 ? r.out[1] : "", readText(dir / "Edie.csv"),
            QImage(QString::fromStdString((dir / "qk.bmp").string()))};
}

TEST(BoundsE2E, ErrorBarsAreDrawnOnlyWhenAskedForAndChangeNoRecord) {
    const Measured plain = squareInFreeFlow(false);
    const Measured bars = squareInFreeFlow(true);
    EXPECT_EQ(bars.log, plain.log);
    EXPECT_EQ(bars.readout, plain.readout);
    ASSERT_EQ(bars.diagram.size(), plain.diagram.size());
    int changed = 0;
    for (int y = 0; y < plain.diagram.height(); ++y)
        for (int x = 0; x < plain.diagram.width(); ++x)
            changed += bars.diagram.pixel(x, y) != plain.diagram.pixel(x, y);
    // The bar across k runs 6.3 veh/km, 8 pixels of the 200-pixel axis to 160 veh/km, half of
    // it under the point's circle; q's bounds are a pixel apart.
    EXPECT_GE(changed, 4);
}

// The field of column `name` in the table's last row (no field of these rows is quoted).
std::string lastField(const std::string& table, const std::string& name) {
    const auto split = [](const std::string& line) {
        std::vector<std::string> fields(1);
        for (char c : line)
            if (c == ',')
                fields.emplace_back();
            else if (c != '\r')
                fields.back() += c;
        return fields;
    };
    const std::vector<std::string> rows = testing_support::lines(table);
    if (rows.size() < 2) return "no rows";
    const std::vector<std::string> names = split(rows.front()), last = split(rows.back());
    for (std::size_t i = 0; i < names.size() && i < last.size(); ++i)
        if (names[i] == name) return last[i];
    return "no column " + name;
}

TEST(BoundsE2E, TheTableHoldsTheBoundsOfEachMeasurement) {
    const Measured m = squareInFreeFlow(false);
    const double low = std::stod(m.kBounds),
                 high = std::stod(m.kBounds.substr(m.kBounds.find(' ')));
    ASSERT_LT(low, high);
    EXPECT_NEAR(std::stod(lastField(m.table, "k_low")), low, 1e-4 * low);
    EXPECT_NEAR(std::stod(lastField(m.table, "k_high")), high, 1e-4 * high);
    EXPECT_LT(std::stod(lastField(m.table, "q_low")), std::stod(lastField(m.table, "q_high")));
}

}  // namespace
