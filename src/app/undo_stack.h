// SPDX-License-Identifier: MIT
// The lane pictures as they were before the last commands that changed them for good (Save
// Changes, measurements under "permanent changes", Color Trajectories, Clean BMP), newest
// last. One step is one user event: a batch that bakes ten areas is taken back at once. The
// stack keeps at most kUndoSteps steps and kUndoBudgetBytes of pictures; the oldest go first.
#pragma once

#include <cstddef>
#include <deque>

#include "surface/surface.h"

namespace app {

inline constexpr int kUndoSteps = 8;
inline constexpr long long kUndoBudgetBytes = 1LL << 30;  // 1 GiB

class UndoStack {
public:
    struct Entry {
        long event = 0;  // the user event that made the change
        int slot = 0;
        surface::Surface::Snapshot before;
    };

    // Keeps `before` for `slot` unless this event already kept that slot. False when the
    // picture alone is larger than the budget: that change cannot be taken back.
    bool keep(long event, int slot, surface::Surface::Snapshot before);
    // The entries of the newest step, taken off the stack (empty when there is none).
    std::deque<Entry> takeNewestStep();
    int steps() const;
    long long bytes() const;
    void clear() { m_entries.clear(); }

private:
    void dropOldestStep();
    std::deque<Entry> m_entries;
};

}  // namespace app
