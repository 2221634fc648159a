// SPDX-License-Identifier: MIT
// The sample road, its traffic and the pixel scales of its lane images.
#pragma once

#include <cstdint>
#include <vector>

namespace samplegen {

// Demand and disturbance of one lane: vehicles reach x = 0 with a mean flow, and a virtual
// signal at the stop line holds every vehicle still upstream of it for a while.
struct LaneSetup {
    double arrivalFlowVph;
    double stopStartS;
    double stopDurationS;
};

struct Setup {
    double lengthM = 500.0;
    double durationMin = 10.0;
    int widthPx = 2400;
    int heightPx = 600;
    double freeSpeedKmh = 90.0;
    // Newell's shift in congestion; -d/tau is the wave speed, -19.764 km/h.
    double tauS = 1.5;
    double jamSpacingM = 8.235;
    double stopLineM = 450.0;
    // Time step of the simulation; tau is a whole number of steps and the 0.1 s samples of
    // vehicles.txt are every second step.
    double stepS = 0.05;
    // Arrival headways are the mean headway times (1 + jitter * u), u uniform in [-1, 1).
    double jitter = 0.1;
    std::uint32_t seed = 20240611;
    // First arrival at x = 0 (before t = 0, so the image is full of traffic from its left edge)
    // and the birth point, far enough upstream that no queue reaches it.
    double firstArrivalS = -30.0;
    double birthPositionM = -2500.0;
    std::vector<LaneSetup> lanes{
        {1300.0, 120.0, 40.0}, {1500.0, 180.0, 40.0}, {1700.0, 240.0, 40.0}};

    double freeSpeedMps() const { return freeSpeedKmh / 3.6; }
    double durationS() const { return durationMin * 60.0; }
};

// Pixel positions of times and distances: column X is time X * T / (w + 4), row Y is distance
// L * (1 - Y / (h + 4)), so the top row is the downstream end and x = 0 lies at row h + 4.
struct Scales {
    double lengthM;
    double durationMin;
    int widthPx;
    int heightPx;

    explicit Scales(const Setup& s)
        : lengthM(s.lengthM),
          durationMin(s.durationMin),
          widthPx(s.widthPx),
          heightPx(s.heightPx) {}

    double columnOfTime(double tS) const { return tS / 60.0 * (widthPx + 4) / durationMin; }
    double rowOfDistance(double xM) const { return (lengthM - xM) * (heightPx + 4) / lengthM; }
    double timeOfColumn(double column) const { return column * durationMin * 60.0 / (widthPx + 4); }
    double distanceOfRow(double row) const { return lengthM * (1.0 - row / (heightPx + 4)); }
};

}  // namespace samplegen
