// SPDX-License-Identifier: MIT
#include "sweep/line_speeds.h"

#include <utility>

namespace sweep {

namespace {

constexpr double kInversionGuard = 1e-24;

}  // namespace

LineVehicles lineVehicles(int crossed, int recorded) {
    const int limit = recorded < kMaxLineVehicles ? recorded : kMaxLineVehicles;
    // With 250 crossed and 230 recorded the limit is 200, giving {200, true}; with 0 crossed and 0
    // recorded nothing is cut.
    if (crossed > limit) return {limit, true};
    return {crossed, false};
}

LineSpeeds withMeans(std::vector<float> speeds) {
    LineSpeeds r;
    r.speeds = std::move(speeds);
    const int n = r.measured();
    // Leaves both means unset, since 0 speeds would otherwise divide zero by zero below.
    if (n < 1) return r;
    float S1 = 0;
    double S2 = 0;
    for (const float v : r.speeds) {
        S1 += v;
        S2 += 1 / (v + kInversionGuard);
    }
    r.hrmV = n / S2;
    r.avgV = S1 / static_cast<float>(n);
    return r;
}

}  // namespace sweep
