// SPDX-License-Identifier: MIT
// The region corner tables X1 .. Y4: one region per slot 0..20, the slot of the lane image it
// was drawn on (slot ML: the zoom view). Scripts and the saved corners read them by these
// names; the measurements take one slot's region as a measure::Quad.
#pragma once

#include <array>

#include "model/quad.h"

namespace model {

inline constexpr int kRegionSlots = 21;  // corner tables X1 .. Y4, indices 0..20

// One region corner table: a single-precision pixel column or row per slot.
using CornerTable = std::array<float, kRegionSlots>;

struct RegionTables {
    // ---- Region corners per slot 0..20 (single-precision pixel columns and rows).
    CornerTable X1{}, Y1{}, X2{}, Y2{}, X3{}, Y3{}, X4{}, Y4{};

    // The region of a slot; all zero outside 0..20.
    measure::Quad quad(int slot) const {
        if (slot < 0 || slot >= kRegionSlots) return {};
        return {{X1[slot], X2[slot], X3[slot], X4[slot]}, {Y1[slot], Y2[slot], Y3[slot], Y4[slot]}};
    }
    // Stores a region in a slot; nothing outside 0..20.
    void setQuad(int slot, const measure::Quad& q) {
        if (slot < 0 || slot >= kRegionSlots) return;
        X1[slot] = q.X[0], X2[slot] = q.X[1], X3[slot] = q.X[2], X4[slot] = q.X[3];
        Y1[slot] = q.Y[0], Y2[slot] = q.Y[1], Y3[slot] = q.Y[2], Y4[slot] = q.Y[3];
    }
};

}  // namespace model
