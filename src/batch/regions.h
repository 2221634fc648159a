// SPDX-License-Identifier: MIT
// The measurements `kymolane measure` makes on every image set, read from a CSV file:
//
//   lane,kind,units,x1,y1,x2,y2,x3,options
//   1,square,px,100,50,400,300,,
//   1,trapezoid,px,100,50,150,300,400,
//   2,line,min_m,4.5,400,6,150,,
//   1,platoon,px,600,200,,,,vehs=5;dx=10;dt=10;areas=11
//   1,loop,min_m,2,250,,,,dx=50;dt=30;qmax=3000
//
// The header row names the columns (any order; options and x3 may be left out). `lane` is the
// lane image number from 1. `units` is `px` (lane-image columns and rows, as a script's
// pointer events give them) or `min_m` (minutes from the image's left edge and metres along
// the road, turned into pixels by each set's scales). What the points are depends on the kind:
// square: the box from (x1, y1) to (x2, y2); trapezoid: P1 = (x1, y1), P2 = (x2, y2) and the
// far side at column x3, as the two drags draw it; line: from (x1, y1) to (x2, y2); platoon and
// loop: the click at (x1, y1). Options, `name=value` separated by `;`, stand for the window's
// boxes and keep their start values when left out: dx (dx [m], 10), dt (dt [sec], 10), vehs
// (vehs in platoon, 5), areas (# of areas, 11), qmax (Qmax, 3500). A platoon also takes
// wave: the wave speed its areas follow, a finite number of km/h or `estimate` (measured from
// the lane's image, as Edit > Estimate Wave Speed measures it); without it the start value
// -19.7624 km/h. The other kinds do not use the wave speed and refuse it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

enum class RegionKind { Square, Trapezoid, Line, Platoon, Loop };
enum class Units { Pixels, MinutesMetres };

// The values of the window's boxes a measurement reads, as texts: each is read by the same
// rule as its box.
struct RegionOptions {
    std::string dx = "10";
    std::string dt = "10";
    std::string vehs = "5";
    std::string areas = "11";
    std::string qmax = "3500";
    // The wave speed: nullopt for the start value, or the given km/h (a finite number).
    std::optional<double> waveKmh;
    bool estimateWave = false;  // wave=estimate: measured from the lane's image instead
};

struct PlannedMeasurement {
    int line = 0;  // of the regions file, for messages
    int lane = 1;
    RegionKind kind = RegionKind::Square;
    Units units = Units::Pixels;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::optional<double> x3;
    RegionOptions options;
};

// The measurements in the text of a regions file, or why it is refused: "line 3: x2 '' is not
// a number".
struct ParsedRegions {
    std::vector<PlannedMeasurement> measurements;
    std::string error;  // empty when the file is read
};
ParsedRegions parseRegions(std::string_view text);

}  // namespace batch
