// SPDX-License-Identifier: MIT
// The simulated vehicles of the sample set (vehicles.txt: lane, vehicle, t s, x m, v, every
// 0.1 s) and Edie's totals computed from them exactly, the truth the pixel measurements are
// held against.
#pragma once

#include <filesystem>
#include <vector>

namespace testing_support {

struct VehicleSample {
    double t = 0;  // s
    double x = 0;  // m
};
// One path per vehicle of the lane, in time order.
using VehiclePaths = std::vector<std::vector<VehicleSample>>;

VehiclePaths readVehicles(const std::filesystem::path& vehiclesTxt, int lane);

// Time spent (s) and distance travelled (m) over the rectangle t1..t2 s, x1..x2 m: the straight
// piece between two samples, clipped to it.
struct EdieTotals {
    double timeS = 0;
    double distM = 0;
};
EdieTotals exactTotals(const VehiclePaths& vehicles, double t1, double t2, double x1, double x2);

}  // namespace testing_support
