// SPDX-License-Identifier: MIT
#include "app/undo_stack.h"

#include <algorithm>

namespace app {

bool UndoStack::keep(long event, int slot, surface::Surface::Snapshot before) {
    // The first picture of a slot within an event wins: a later one would already show part of
    // that event's changes.
    const bool kept = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.event == event && e.slot == slot;
    });
    if (kept) return true;
    // Tested before the entry is added, so a picture that can never fit does not push out older
    // steps.
    if (before.bytes() > kUndoBudgetBytes) return false;
    // The entry goes in first, then whole steps leave from the front until both limits hold. The
    // newest step stays even if its pictures together exceed the budget.
    m_entries.push_back(Entry{event, slot, std::move(before)});
    while (steps() > 1 && (steps() > kUndoSteps || bytes() > kUndoBudgetBytes)) dropOldestStep();
    return true;
}

std::deque<UndoStack::Entry> UndoStack::takeNewestStep() {
    std::deque<Entry> step;
    if (m_entries.empty()) return step;
    const long event = m_entries.back().event;
    while (!m_entries.empty() && m_entries.back().event == event) {
        step.push_front(std::move(m_entries.back()));
        m_entries.pop_back();
    }
    return step;
}

int UndoStack::steps() const {
    int n = 0;
    // Entries of one event are neighbours, so each change of event number starts a step: events 4,
    // 4, 5 count as 2.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (i == 0 || m_entries[i].event != m_entries[i - 1].event) ++n;
    return n;
}

long long UndoStack::bytes() const {
    long long sum = 0;
    for (const Entry& e : m_entries) sum += e.before.bytes();
    return sum;
}

void UndoStack::dropOldestStep() {
    const long event = m_entries.front().event;
    while (!m_entries.empty() && m_entries.front().event == event) m_entries.pop_front();
}

}  // namespace app
