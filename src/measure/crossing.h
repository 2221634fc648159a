// SPDX-License-Identifier: MIT
// The crossing counter: walks one straight segment of a lane image to the right and downwards
// and records every run of trajectory pixels it meets.
#pragma once

#include <vector>

#include "model/quad.h"
#include "surface/surface.h"

namespace measure {

// Steps a walk may take in one call, counting the steps of blank and trajectory runs alike: at
// least this many, and more for a segment longer than that, so that every side is walked to
// its end (see sideStepLimit).
inline constexpr int kStepLimit = 2500;
// The most steps of any walk: a cursor far out in single precision no longer moves by a step.
inline constexpr int kMaxStepLimit = 1 << 24;
// Snap tolerance of a segment's end point in Line mode, pixels (0 in every other mode).
inline constexpr float kLineSnapPx = 5.0f;

// A segment from (xa, ya) to (xb, yb), pixels of a lane image, single precision as the corner
// tables hold them. A line is a segment; a region's sides are segments between its corners.
struct Segment {
    float xa = 0, ya = 0, xb = 0, yb = 0;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// How every walk of a count reads: the snap tolerance of the end point (kLineSnapPx in Line
// mode, 0 elsewhere) and where a crossing is put on its run.
struct CountRules {
    float snapTolerance = 0;
    // A crossing is the middle between its run's first and last probe positions, so that a
    // thicker line gives the same crossing; otherwise the run's first probe position.
    bool crossingAtRunCentre = false;
};

// How to treat a run that a neighbouring side of the same region has already counted (see
// the corner rule of countRegion, edie_result.h).
struct SideRules {
    bool skipRunAtStart = false;  // a crossing found at the start point is not counted
    bool skipRunAtEnd = false;    // a crossing whose run reaches the end point is not counted
    // When the steps stop a fraction of a step short of the end point, a blank walk takes one
    // last probe at the end point itself: the two sides ending at one corner then both read
    // the corner's pixels, however fractional the corner.
    bool probeAtEnd = false;
};

// One run of trajectory pixels a walk met, counted or skipped: its first and last probe
// positions, the walk's step along its side and where its crossing was put (the bounds of a
// measurement follow from them, bounds.h).
struct RunSpan {
    float firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
    float dx = 0, dy = 0;
    Crossing at;
    bool counted = true;
    int side = 0;  // the region's side (1..4) the run lies on; 0 outside a region
};

// What the walks of a count found. Sums and crossings accumulate over the sides walked onto
// it; the segment and the two ends are those of the last side.
struct SideCount {
    Segment segment;                  // after the snap of its end point
    double sumRows = 0;               // Sx: the crossings' rows
    double sumCols = 0;               // St: the crossings' columns
    std::vector<Crossing> crossings;  // in walk order
    std::vector<RunSpan> runs;        // every run met, in walk order
    bool startsInRun = false;         // a crossing was found at the start point
    bool endsInRun = false;           // the last crossing's run reached the end point
};

// The end point snapped onto the vertical or horizontal through the start point when it lies
// within `tolerance` pixels of it (the vertical first); otherwise the segment as it is.
Segment snapToAxis(Segment s, float tolerance);

// Counts the crossings along the segment, snapped first (snapToAxis). A crossing "at the start
// point" is one found at the first probe position, before any step; a run "reaches the end
// point" when it ends with the cursor beyond the segment's end. A skipped crossing's run is
// walked through but adds nothing.
SideCount countSide(const surface::Surface& pic, Segment s, const CountRules& rules,
                    SideRules sides = {});
// The same walk carried on from `count`: its sums go on adding (in the same order as one
// running sum), its crossings are appended; its segment and ends become this side's.
void countSideOnto(const surface::Surface& pic, Segment s, const CountRules& rules, SideRules sides,
                   SideCount& count);

// The same walk taking every blank probe from its float cursor one by one, which countSideOnto
// reads along an axis as a run of consecutive pixels: the reference the tests hold it to.
void countSideOntoProbeByProbe(const surface::Surface& pic, Segment s, const CountRules& rules,
                               SideRules sides, SideCount& count);

}  // namespace measure
