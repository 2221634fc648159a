// SPDX-License-Identifier: MIT
// The paths Extract Trajectories took out of each lane image and their leader-follower pairs,
// kept while the lane's picture is the one they were taken from, and the exact Edie values
// they gave the last measured area.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "extract/newell_pairs.h"
#include "extract/path.h"
#include "extract/path_edie.h"
#include "model/regions.h"
#include "surface/surface.h"

namespace app {

class LanePaths {
public:
    // Keeps the paths of image `index`, taken from its picture as it is now, and their pairs.
    void keep(int index, const surface::Surface& picture, std::vector<extract::Path> paths,
              std::vector<extract::NewellPair> pairs) {
        if (index < 0 || index >= model::kRegionSlots) return;
        m_lanes[static_cast<std::size_t>(index)] =
            Kept{std::move(paths), std::move(pairs), picture.picture().cacheKey()};
    }
    // The paths of image `index` when they were taken from its picture as it is now: none
    // once the picture was changed for good, opened anew or replaced.
    const std::vector<extract::Path>* of(int index, const surface::Surface& picture) const {
        if (index < 0 || index >= model::kRegionSlots) return nullptr;
        const std::optional<Kept>& kept = m_lanes[static_cast<std::size_t>(index)];
        if (!kept || kept->pictureKey != picture.picture().cacheKey()) return nullptr;
        return &kept->paths;
    }
    // Their leader-follower pairs, on the same terms.
    const std::vector<extract::NewellPair>* pairsOf(int index,
                                                    const surface::Surface& picture) const {
        if (!of(index, picture)) return nullptr;
        return &m_lanes[static_cast<std::size_t>(index)]->pairs;
    }

    // What the paths gave the last measured area; none when its lane had no paths.
    std::optional<extract::PathEdie> lastExact;

private:
    struct Kept {
        std::vector<extract::Path> paths;
        std::vector<extract::NewellPair> pairs;
        qint64 pictureKey = 0;
    };
    std::array<std::optional<Kept>, model::kRegionSlots> m_lanes;
};

}  // namespace app
