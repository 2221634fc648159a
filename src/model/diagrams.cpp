// SPDX-License-Identifier: MIT
#include "model/diagrams.h"

#include <utility>

namespace model {

void Diagrams::drawWhenReached(std::size_t last, Drawing drawing) {
    reached();  // what was still to come goes first
    m_pending = std::move(drawing);
    m_pendingLast = last;
}

Diagrams::Slots& Diagrams::reached() const {
    if (m_pending) {
        // Taken out first: the drawing reaches the diagrams through their surfaces only, but
        // nothing may run it twice.
        const Drawing drawing = std::exchange(m_pending, nullptr);
        for (std::size_t i = 0; i <= m_pendingLast && i < m_slots.size(); ++i) drawing(*m_slots[i]);
    }
    return m_slots;
}

}  // namespace model
