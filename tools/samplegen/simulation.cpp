// SPDX-License-Identifier: MIT
#include "simulation.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace samplegen {

// Computes a lane's trajectories vehicle by vehicle instead of step by step. arrivalTimes fixes
// when each vehicle would pass x = 0 at free speed; simulateLane then runs it to the end step,
// limited by free speed, by its leader and by the signal. A vehicle looks only at the one before
// it, whose whole trajectory is already stored, so vehicles have to be made in arrival order.
double Vehicle::speedAt(long step, double stepS, double freeSpeedMps) const {
    if (step <= firstStep) return freeSpeedMps;
    return (positionAt(step) - positionAt(step - 1)) / stepS;
}

namespace {

// Arrival times at x = 0. The jitter comes straight from mt19937's words (their sequence is
// fixed by the standard, unlike the distributions'), so every platform writes the same set.
std::vector<double> arrivalTimes(const Setup& setup, int laneIndex) {
    const double meanHeadwayS = 3600.0 / setup.lanes[laneIndex].arrivalFlowVph;
    std::mt19937 gen(setup.seed + static_cast<std::uint32_t>(laneIndex));
    std::vector<double> times;
    double t = setup.firstArrivalS;
    while (t <= setup.durationS()) {
        times.push_back(t);
        // The quotient lies in [0, 1), so u lies in [-1, 1). At 1500 veh/h the mean headway is 2.4
        // s, and a jitter of 0.1 spreads it from 2.16 s to just under 2.64 s.
        const double u = 2.0 * (static_cast<double>(gen()) / 4294967296.0) - 1.0;
        t += meanHeadwayS * (1.0 + setup.jitter * u);
    }
    return times;
}

}  // namespace

std::vector<Vehicle> simulateLane(const Setup& setup, int laneIndex, int firstId) {
    const LaneSetup& lane = setup.lanes[laneIndex];
    const double dt = setup.stepS;
    const double vf = setup.freeSpeedMps();
    const long tauSteps = std::lround(setup.tauS / dt);
    const long endStep = static_cast<long>(std::ceil(setup.durationS() / dt)) + tauSteps;
    const double stopEndS = lane.stopStartS + lane.stopDurationS;

    std::vector<Vehicle> vehicles;
    int id = firstId;
    for (double arrivalS : arrivalTimes(setup, laneIndex)) {
        Vehicle v{id++, laneIndex + 1, 0, {}};
        // Steps can be negative: by default the first vehicle is born 2500 / 25 = 100 s before its
        // arrival at -30 s, at step -2600.
        v.firstStep = static_cast<long>(std::ceil((arrivalS + setup.birthPositionM / vf) / dt));
        // Born on the free-flow line through (arrivalS, 0), so it keeps its arrival time.
        double x = vf * (v.firstStep * dt - arrivalS);
        const Vehicle* leader = vehicles.empty() ? nullptr : &vehicles.back();
        if (leader && v.firstStep - tauSteps >= leader->firstStep &&
            leader->positionAt(v.firstStep - tauSteps) - setup.jamSpacingM < x) {
            throw std::runtime_error("the queue reaches the birth point; move it upstream");
        }
        v.positionsM.reserve(static_cast<std::size_t>(endStep - v.firstStep + 1));
        v.positionsM.push_back(x);
        for (long k = v.firstStep + 1; k <= endStep; ++k) {
            double next = x + vf * dt;
            if (leader && k - tauSteps >= leader->firstStep) {
                next = std::min(next, leader->positionAt(k - tauSteps) - setup.jamSpacingM);
            }
            const double tS = k * dt;
            // Tests the position before the move: a vehicle already past the line drives on, and
            // one standing exactly on it stays held.
            if (tS >= lane.stopStartS && tS < stopEndS && x <= setup.stopLineM) {
                next = std::min(next, setup.stopLineM);
            }
            x = next;
            v.positionsM.push_back(x);
        }
        vehicles.push_back(std::move(v));
    }
    return vehicles;
}

}  // namespace samplegen
