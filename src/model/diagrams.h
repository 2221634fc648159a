// SPDX-License-Identifier: MIT
// The q-k diagrams by slot, with a drawing that waits until they are first looked at.
//
// Drawing a diagram's empty frame measures and draws its axis labels, and the first text a
// process draws loads the system's font database, which costs an empty session about a third of
// its start-up. The frames drawn at start-up are therefore drawn when any diagram is next
// reached, through any of the accessors below, before the caller sees it: nobody can see, draw
// on or change a diagram whose frame is still to come, and what is drawn and in which order is
// exactly as if it had been drawn at once. A session that ends without reaching a diagram never
// loads the fonts.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "surface/surface.h"

namespace model {

class Diagrams {
public:
    using Slots = std::vector<std::unique_ptr<surface::Surface>>;
    using Drawing = std::function<void(surface::Surface&)>;

    // Draws `drawing` on diagrams 0..last, in order, when a diagram is next reached; a drawing
    // still to come from before is drawn first. The slots must exist.
    void drawWhenReached(std::size_t last, Drawing drawing);
    // Whether a drawing is still to come (for the tests).
    bool drawingPending() const { return static_cast<bool>(m_pending); }

    // Every access below draws what is to come first.
    std::unique_ptr<surface::Surface>& operator[](std::size_t i) { return reached()[i]; }
    const std::unique_ptr<surface::Surface>& operator[](std::size_t i) const {
        return reached()[i];
    }
    Slots::iterator begin() { return reached().begin(); }
    Slots::iterator end() { return reached().end(); }
    void push_back(std::unique_ptr<surface::Surface> diagram) {
        reached().push_back(std::move(diagram));
    }
    // How many there are, which no drawing changes.
    std::size_t size() const { return m_slots.size(); }

private:
    Slots& reached() const;

    mutable Slots m_slots;
    mutable Drawing m_pending;
    mutable std::size_t m_pendingLast = 0;
};

}  // namespace model
