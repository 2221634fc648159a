// SPDX-License-Identifier: MIT
#include "app/undo.h"

#include "app/form.h"
#include "basic/numtext.h"

namespace app {

namespace {
// Slots count from 0 while image numbers count from 1, so slot 0 reads "image 1".
std::string laneName(int slot) {
    return "image " + basic::numberText(slot + 1.0);
}
}  // namespace

void beginEvent(Form& form) {
    ++form.eventNumber;
}

void keepForUndo(Form& form, int slot) {
    if (!form.hasSlot(slot)) return;
    // The snapshot is handed over even when this event already kept the slot; keep() then drops it
    // and returns true, so only an oversized picture leads to the message.
    if (!form.undo.keep(form.eventNumber, slot, form.pic[slot]->snapshot()))
        form.ui.status("Undo: " + laneName(slot) +
                       " is larger than the undo memory (1 GiB); this change cannot be undone.");
}

void mnuUndo_Click(Form& form) {
    auto step = form.undo.takeNewestStep();
    if (step.empty()) {
        form.ui.status("Undo: there is no change of a lane image to undo.");
        return;
    }
    // A slot may have gone since its picture was kept, hence the check before each restore.
    for (const UndoStack::Entry& e : step)
        if (form.hasSlot(e.slot)) form.pic[e.slot]->restore(e.before);
    form.ui.status("Undo: " + laneName(step.front().slot) + " is back as it was.");
}

}  // namespace app
