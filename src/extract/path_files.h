// SPDX-License-Identifier: MIT
// The paths and the pairs as files, each written beside its final name and renamed.
//
// paths CSV (one per lane): a header line, then one line per point
//     vehicle,t_s,x_m,column,row
// the path's id, the time in seconds from the image's left edge and the distance in metres
// from its foot, and the pixel column and the sub-pixel row they come from.
//
// NGSIM layout (the lanes together): the 18 numbers of an NGSIM trajectory record per vehicle
// and 0.1 s frame, so the import reads the extracted set as it reads a recorded one: vehicle
// id (numbered over the lanes), frame, frames of the vehicle, global time (ms; frame 0 at
// kNgsimEpochMs), local x (ft, the lane's centre, 12 ft lanes), local y (ft), global x and y
// (the local ones), length 15 ft, width 6 ft, class 2, velocity (ft/s), acceleration
// (ft/s^2), lane, and 0 for preceding, following, spacing and headway, which the vectors do
// not say.
//
// pairs CSV (one per lane): a header line, then one line per leader-follower pair
//     leader,follower,tau_s,d_m,residual_m,from_s,to_s,points
#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "basic/expected.h"
#include "extract/newell_pairs.h"
#include "extract/path.h"

namespace extract {

inline constexpr long long kNgsimEpochMs = 1118846400000;

basic::Status writePathsCsv(const std::filesystem::path& file, const std::vector<Path>& paths,
                            const measure::Scales& scales);

struct LanePaths {
    int lane = 1;  // 1-based
    const std::vector<Path>* paths = nullptr;
    measure::Scales scales;
};
basic::Status writeNgsimFile(const std::filesystem::path& file, std::span<const LanePaths> lanes);

basic::Status writePairsCsv(const std::filesystem::path& file,
                            const std::vector<NewellPair>& pairs);

}  // namespace extract
