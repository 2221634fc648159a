// SPDX-License-Identifier: MIT
#include "export/exports.h"

#include "app/form.h"
#include "app/scales.h"
#include "basic/numtext.h"
#include "export/trajectory_starts.h"

namespace exporting {

surface::Surface* commandImage(app::Form& form, int index, const std::string& command) {
    // The traces turn pixels into seconds, metres and speeds: without usable scales every
    // exported number and speed colour would be no number.
    if (const std::optional<std::string> why = app::measurementRefusal(form)) {
        form.ui.status(command + ": " + *why + "; nothing is done.");
        return nullptr;
    }
    if (index >= 0 && index < app::kRegionSlots && form.hasSlot(index)) {
        surface::Surface* pic = form.pic[index].get();
        pic->cls();
        pic->setDrawMode(surface::DrawMode::CopyPen);
        return pic;
    }
    form.ui.status(command + ": image number " + basic::numberText(index + 1.0) +
                   " is not a lane image with a region.");
    return nullptr;
}

}  // namespace exporting
