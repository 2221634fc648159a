// SPDX-License-Identifier: MIT
#include "app/status_notes.h"

#include "app/form.h"

namespace app {

// Counts how deeply commands are nested, so that only the outermost one empties the list of notes
// at its start and, if nothing was said, clears the old note at its end.
void StatusNotes::beginCommand() {
    if (m_depth++ > 0) return;
    m_toldInCommand = false;
    m_commandNotes.clear();
}

void StatusNotes::endCommand() {
    // An end without a beginning is ignored, so the depth never falls below zero.
    if (m_depth == 0 || --m_depth > 0) return;
    if (m_toldInCommand || m_note.empty()) return;
    m_note.clear();
    m_platform.status({});
}

void StatusNotes::status(const std::string& text) {
    m_note = text;
    m_toldInCommand = true;
    m_commandNotes.push_back(text);
    m_platform.status(text);
}

}  // namespace app
