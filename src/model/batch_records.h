// SPDX-License-Identifier: MIT
// The areas of the last platoon or loop-detector batch: its colour, its size and the corners
// of every area measured, records 1..150.
#pragma once

#include <array>
#include <cstdint>

#include "model/quad.h"

namespace model {

inline constexpr int kAreaRecords = 150;

struct BatchRecords {
    std::int32_t areaColor = 0;
    int nAreas = 0;
    int areaIndex = 0;
    std::array<measure::Quad, kAreaRecords + 1> areaRecords{};  // records 1..150

    // A new batch of n areas in a colour: the records fill from 1 again.
    void start(int n, std::int32_t colour) {
        areaColor = colour;
        nAreas = n;
        areaIndex = 1;
    }
    // Keeps the corners of the area just measured while there is a record for it.
    void record(const measure::Quad& area) {
        if (areaIndex < 1 || areaIndex > kAreaRecords) return;
        areaRecords[areaIndex++] = area;
    }
};

}  // namespace model
