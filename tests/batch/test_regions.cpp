// SPDX-License-Identifier: MIT
#include "batch/regions.h"

#include <gtest/gtest.h>

namespace {

using batch::parseRegions;
using batch::RegionKind;
using batch::Units;

// One table holds all five kinds, with CRLF line ends, a blank line and a quoted options field.
// The blank line gives no measurement, so the six lines after the header yield five entries.
TEST(Regions, EachKindReadsItsPointsAndOptions) {
    const auto parsed = parseRegions(
        "lane,kind,units,x1,y1,x2,y2,x3,options\r\n"
        "1,square,px,100,50,400,300,,\r\n"
        "2,trapezoid,px,700,100,760,300,950,\r\n"
        "3,line,min_m,4.5,400,6,150,,\r\n"
        "\r\n"
        "1,platoon,px,560,100,,,,vehs=4; areas=10\r\n"
        "1,loop,min_m,2,250,,,,\"dx=50;dt=30;qmax=abc\"\r\n");
    ASSERT_EQ(parsed.error, "");
    // Stops the test on a wrong count, because the checks below index up to s[4].
    ASSERT_EQ(parsed.measurements.size(), 5u);
    const auto& s = parsed.measurements;
    EXPECT_EQ(s[0].kind, RegionKind::Square);
    EXPECT_EQ(s[0].units, Units::Pixels);
    EXPECT_EQ(s[0].x2, 400);
    EXPECT_EQ(s[0].y2, 300);
    // An empty x3 cell is allowed for a square and stays unset rather than becoming 0; a trapezoid
    // with the same empty cell is refused.
    EXPECT_FALSE(s[0].x3);
    EXPECT_EQ(s[1].lane, 2);
    EXPECT_EQ(s[1].x3, 950);
    EXPECT_EQ(s[2].units, Units::MinutesMetres);
    // The parser keeps min_m coordinates in minutes and metres: 4.5 stays 4.5 and is not turned
    // into a pixel column here.
    EXPECT_EQ(s[2].x1, 4.5);
    // Lines are counted in the text, not in measurements: the header is 1, the three regions are 2
    // to 4, the blank line is 5, so the platoon is on 6.
    EXPECT_EQ(s[3].line, 6);
    // Option values stay text, and the space after the semicolon in "vehs=4; areas=10" does not
    // become part of the next name.
    EXPECT_EQ(s[3].options.vehs, "4");
    EXPECT_EQ(s[3].options.areas, "10");
    EXPECT_EQ(s[3].options.dx, "10");  // the box's start value
    EXPECT_EQ(s[4].options.dt, "30");
    // Read by the box's own rule when used: a flow limit that is no number is kept as text.
    EXPECT_EQ(s[4].options.qmax, "abc");
}

// Cells are matched to fields by header name, not position: "px,5,6" under "units,y1,x1" gives y1
// = 5 and x1 = 6. The x3 and options columns are absent here without an error.
TEST(Regions, ColumnsMayComeInAnyOrderAndOptionalOnesMayBeLeftOut) {
    const auto parsed = parseRegions("units,y1,x1,kind,lane,x2,y2\npx,5,6,square,2,7,8\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.measurements.size(), 1u);
    EXPECT_EQ(parsed.measurements[0].lane, 2);
    EXPECT_EQ(parsed.measurements[0].x1, 6);
    EXPECT_EQ(parsed.measurements[0].y1, 5);
}

// A platoon's wave speed: the start value when left out, a given number, or estimated.
TEST(Regions, APlatoonTakesAWaveSpeedOrEstimatesIt) {
    const auto parsed = parseRegions(
        "lane,kind,units,x1,y1,options\n"
        "1,platoon,px,560,100,\n"
        "1,platoon,px,560,100,wave=-15\n"
        "2,platoon,px,560,100,areas=3; wave = estimate\n"
        "1,platoon,px,560,100,wave=estimate;wave=-1.5e1\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.measurements.size(), 4u);
    const auto& s = parsed.measurements;
    // With both fields unset, a platoon has neither a given speed nor a request to estimate one.
    EXPECT_FALSE(s[0].options.waveKmh);
    EXPECT_FALSE(s[0].options.estimateWave);
    EXPECT_EQ(s[1].options.waveKmh, -15.0);
    EXPECT_FALSE(s[1].options.estimateWave);
    EXPECT_FALSE(s[2].options.waveKmh);
    // Spaces around the name and the equals sign are ignored, so " wave = estimate" still sets the
    // flag.
    EXPECT_TRUE(s[2].options.estimateWave);
    EXPECT_EQ(s[2].options.areas, "3");
    // The last of a repeated option holds, as for the others.
    EXPECT_EQ(s[3].options.waveKmh, -15.0);
    // The later number must also clear the flag set by the earlier wave=estimate; otherwise the
    // row would ask for a given speed and an estimate at once.
    EXPECT_FALSE(s[3].options.estimateWave);
}

TEST(Regions, WhatIsWrongIsToldWithItsLine) {
    const std::string header = "lane,kind,units,x1,y1,x2,y2,x3,options\n";
    // Messages are compared whole, so any change of wording in the parser must be made here too.
    // The wave cases show that a value has to be a finite number: 1e999 overflows a double and is
    // refused like nan.
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "line 1: the file is empty: it needs a header row"},
        {header, "line 2: no measurement follows the header"},
        {"lane,kind,units,x1,y1,colour\n",
         "line 1: unknown column 'colour' (the columns are "
         "lane, kind, units, x1, y1, x2, y2, x3, options)"},
        {"lane,kind,units,x1\n", "line 1: the header has no column 'y1'"},
        {header + "1,square,px,1,2,3,4,,\n0,square,px,1,2,3,4,,\n",
         "line 3: lane '0' is not a lane number from 1"},
        {header + "1.5,square,px,1,2,3,4,,\n", "line 2: lane '1.5' is not a lane number from 1"},
        {header + "1,circle,px,1,2,3,4,,\n",
         "line 2: kind 'circle' is none of square, trapezoid, line, platoon, loop"},
        {header + "1,square,inch,1,2,3,4,,\n", "line 2: units 'inch' are neither px nor min_m"},
        {header + "1,square,px,1,2,3,,,\n", "line 2: y2 '' is not a number"},
        {header + "1,trapezoid,px,1,2,3,4,,\n", "line 2: x3 '' is not a number"},
        {header + "1,loop,px,1,2,,,,speed=4\n",
         "line 2: unknown option 'speed' (known: dx, dt, vehs, areas, qmax, wave)"},
        {header + "1,loop,px,1,2,,,,dx\n", "line 2: option 'dx' is not name=value"},
        {header + "1,loop,px,1,2,,,,,,\n", "line 2: 11 fields, the header has 9"},
        {header + "1,loop,px,1,2,,,,\"dx=5\n", "line 2: a quoted field is not closed"},
        {header + "1,platoon,px,1,2,,,,\n1,platoon,px,1,2,,,,wave=fast\n",
         "line 3: wave 'fast' is neither a number of km/h nor estimate"},
        {header + "1,platoon,px,1,2,,,,wave=\n",
         "line 2: wave '' is neither a number of km/h nor estimate"},
        {header + "1,platoon,px,1,2,,,,wave=1e999\n",
         "line 2: wave '1e999' is neither a number of km/h nor estimate"},
        {header + "1,platoon,px,1,2,,,,wave=nan\n",
         "line 2: wave 'nan' is neither a number of km/h nor estimate"},
        {header + "1,loop,px,1,2,,,,wave=-15\n",
         "line 2: option wave is for platoon regions: a loop does not use the wave speed"},
        {header + "1,square,px,1,2,3,4,,wave=estimate\n",
         "line 2: option wave is for platoon regions: a square does not use the wave speed"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseRegions(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        EXPECT_TRUE(parsed.measurements.empty());
    }
}

}  // namespace
