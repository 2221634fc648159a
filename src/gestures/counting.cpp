// SPDX-License-Identifier: MIT
#include "gestures/counting.h"

#include <algorithm>

#include "app/form.h"
#include "app/modes.h"

namespace gestures {

using measure::kLineSnapPx;

using measure::CountRules;
using measure::countSideOnto;
using measure::Crossing;
using measure::SideCount;

// EDIE puts these same rules into its options, so a region's sides and a single counted line
// follow one rule set. Outside the Line mode the snap distance is 0.
CountRules countRules(const app::Form& form) {
    return {app::isMode(form, app::MenuId::mnuLine) ? kLineSnapPx : 0.0f,
            form.ink.crossingAtRunCentre};
}

// n is a copy here, so the caller's own counter does not move; CUENTA raises it separately after
// this call.
void recordCrossings(app::Form& form, int n, const std::vector<Crossing>& crossings) {
    auto& list = form.crossPoints;
    for (const Crossing& c : crossings) {
        ++n;
        // Entries 1..200 are the list's usual room; a longer count gets a longer list, so every
        // reader of entries 1..n finds its crossings.
        if (n >= static_cast<int>(list.size()))
            list.resize(std::max<std::size_t>(list.size() * 2, n + 1));
        list[n] = c;
    }
}

measure::SideCount CUENTA(app::Form& form, float& Xa, float& Ya, float& Xb, float& Yb, double& Sx,
                          double& St, int& n, int index) {
    if (!form.hasSlot(index)) return {};
    SideCount count;
    // The count starts from the caller's sums, so several sides counted in turn add up in the same
    // Sx and St.
    count.sumRows = Sx;
    count.sumCols = St;
    countSideOnto(*form.pic[index], {Xa, Ya, Xb, Yb}, countRules(form), {}, count);
    Xb = count.segment.xb;
    Yb = count.segment.yb;
    Sx = count.sumRows;
    St = count.sumCols;
    // This must come before n is raised, because storage starts at n + 1. With n = 3 and two
    // crossings, entries 4 and 5 are filled and n then becomes 5.
    recordCrossings(form, n, count.crossings);
    n += static_cast<int>(count.crossings.size());
    return count;
}

}  // namespace gestures
