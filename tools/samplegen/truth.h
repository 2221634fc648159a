// SPDX-License-Identifier: MIT
// The true traffic states of the sample: theory of the triangular fundamental diagram that
// Newell's model implies, rectangles inside each state and Edie's measurements over them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setup.h"
#include "simulation.h"

namespace samplegen {

enum class State { Free, Jam, Discharge };

// A state's times at one distance, in seconds; empty when lo > hi.
struct TimeSlice {
    double lo;
    double hi;
};

// Kinematic-wave picture of one lane, SI units (s, m, veh/s, veh/m). The jam is the triangle
// between the queue's back (shock speed queueShock) and the discharge front (wave speed),
// closed at the apex where the front catches the back.
struct LaneTheory {
    LaneTheory(const Setup& setup, int laneIndex);

    double freeSpeed, arrivalFlow, freeDensity;
    double jamDensity;
    double capacityFlow, capacityDensity;
    double waveSpeed, queueShock;
    double stopLine, stopStart, stopEnd;
    double apexTime, apexDistance;

    // Free flow before the wave reaches it, the jam, or the discharge at capacity after it.
    TimeSlice slice(State state, double xM) const;
};

// A pixel rectangle: corner 1 upper left (X1, Y1), corner 3 lower right (X3, Y3).
struct PixelRect {
    int x1, y1, x3, y3;
};

// Edie's generalised definitions: k = total time / area, q = total distance / area.
struct EdieValues {
    double kVpkm, qVph, vKmh;
};

// The largest rectangle of the image that lies inside the state with a safety margin, if any.
std::optional<PixelRect> findRect(const Setup& setup, const LaneTheory& theory, State state);

EdieValues measureEdie(const std::vector<Vehicle>& vehicles, const Setup& setup, double t1S,
                       double t2S, double x1M, double x2M);

// Writes truth.txt; lanes[i] holds the vehicles of lane i + 1. Throws when it cannot write.
void writeTruth(const std::string& path, const Setup& setup,
                const std::vector<std::vector<Vehicle>>& lanes);

}  // namespace samplegen
