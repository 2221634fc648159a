// SPDX-License-Identifier: MIT
#include "support/vehicles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

namespace testing_support {

// Reads one lane's vehicle paths and sums the time and distance they spend inside a time and
// distance rectangle. Samples are grouped by vehicle id in file order, and the totals rely on each
// path being ordered by time.
VehiclePaths readVehicles(const std::filesystem::path& vehiclesTxt, int lane) {
    std::ifstream in(vehiclesTxt);
    std::map<int, std::vector<VehicleSample>> byVehicle;
    int l = 0, id = 0;
    double t = 0, x = 0, v = 0;
    while (in >> l >> id >> t >> x >> v)
        if (l == lane) byVehicle[id].push_back({t, x});
    VehiclePaths out;
    for (auto& [key, samples] : byVehicle) out.push_back(std::move(samples));
    return out;
}

EdieTotals exactTotals(const VehiclePaths& vehicles, double t1, double t2, double x1, double x2) {
    EdieTotals sum;
    for (const auto& samples : vehicles)
        for (std::size_t i = 1; i < samples.size(); ++i) {
            const VehicleSample& a = samples[i - 1];
            const VehicleSample& b = samples[i];
            if (b.t <= t1 || a.t >= t2) continue;
            const double dt = b.t - a.t, dx = b.x - a.x;
            // s0 and s1 bound the part of the piece inside the rectangle as fractions: from 10.0
            // to 10.1 s with t1 = 10.04, s0 is 0.4.
            double s0 = std::max(0.0, (t1 - a.t) / dt), s1 = std::min(1.0, (t2 - a.t) / dt);
            // A standing vehicle would divide by zero below; inside the range it adds time but no
            // distance.
            if (dx == 0) {
                if (a.x < x1 || a.x > x2) continue;
            } else {
                const double sa = (x1 - a.x) / dx, sb = (x2 - a.x) / dx;
                s0 = std::max(s0, std::min(sa, sb));
                s1 = std::min(s1, std::max(sa, sb));
            }
            if (s1 <= s0) continue;
            sum.timeS += (s1 - s0) * dt;
            sum.distM += (s1 - s0) * std::abs(dx);
        }
    return sum;
}

}  // namespace testing_support
