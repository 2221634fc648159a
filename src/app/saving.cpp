// SPDX-License-Identifier: MIT
#include "app/saving.h"

#include <string_view>

#include "app/form.h"
#include "app/undo.h"
#include "basic/messages.h"
#include "basic/numtext.h"

namespace app {

namespace {

// A status line used as a file-name prefix must name a file in the current folder: every
// character that cannot stand in a file name on Linux, macOS or Windows becomes '_' (a
// measurement readout holds "km/hr", which would send the file into another folder).
std::string plainFileName(std::string name, bool& changed) {
    constexpr std::string_view kNotInNames = "/\\:*?\"<>|";
    // Each character is replaced by exactly one, so the length stays the same: "95 km/hr" becomes
    // "95 km_hr". The flag is only ever set here, never cleared, so the caller starts it at false.
    for (char& c : name) {
        // Where char is signed, the bytes of a UTF-8 letter beyond ASCII are negative; without the
        // cast they would count as below 32 and become underscores.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || kNotInNames.find(c) != std::string_view::npos) {
            c = '_';
            changed = true;
        }
    }
    return name;
}

std::string imageNumberText(int n) {
    return basic::numberText(static_cast<double>(n));
}

// The commands on the active image ask this first and return on false, before they index pic and
// picLg with ActivePic. The user has then already been told why nothing happened.
bool activeSlot(Form& form) {
    if (form.hasSlot(form.ActivePic)) return true;
    form.ui.status("No image is shown.");
    return false;
}

}  // namespace

void permChanges(Form& form, Baked what) {
    if (!activeSlot(form)) return;
    // This has to come before the baking below, so that what is kept is the state before the
    // change.
    keepForUndo(form, form.ActivePic);
    surface::Surface& lane = *form.pic[form.ActivePic];
    if (what == Baked::Marks)
        lane.bakeMarks();
    else
        lane.bake();
    // The choice between marks and trajectories concerns the lane image alone; the diagram is
    // baked the same way for both.
    form.picLg[form.ActivePic]->bake();
}

void Command1_Click(Form& form) {
    if (!activeSlot(form)) return;
    // Baking comes before the save, so that the file is written from a picture that already holds
    // the marks.
    permChanges(form);
    // Both counters go up before the file is written, so a failed save counts as well.
    ++form.measureCount;
    ++form.iClicks_save;
    // Slots count from 0 and file names from 1: slot 0 is written as number 1.
    const auto file = form.currentDir / (imageNumberText(form.ActivePic + 1) + " Lane_save.bmp");
    const basic::Status saved = form.pic[form.ActivePic]->save(file);
    form.ui.status(saved ? "Save Changes: wrote '" + file.string() + "'."
                         : "Save Changes: " + basic::describe(saved.problem()));
}

void Command2_Click(Form& form) {
    if (!activeSlot(form)) return;
    surface::Surface& diagram = *form.picLg[form.ActivePic];
    diagram.setAutoRedraw(true);
    diagram.setVisible(true);
    diagram.refresh();
}

// Every image is written to the current folder and, when a backup folder is set, a second time
// there under the same name. A failure in one place stops neither the other copy nor the images
// after it; the counts and the first error are gathered for one closing note.
void mnuSave_Click(Form& form) {
    const std::string backup = form.settings->value(kBackupFolderKey);
    int saved = 0, backedUp = 0, failed = 0;
    std::string first, last, firstError;
    if (form.ML < 1) {
        form.ui.status("File/Save: no lane image is open; nothing is saved.");
        return;
    }
    // i is the number in the file name, i - 1 the slot. The loop ends at the first slot that is
    // missing, even when ML is larger.
    for (int i = 1; i <= form.ML && form.hasSlot(i - 1); ++i) {
        const std::string& prefix = form.text(TextId::Text3).text;
        bool changed = false;
        // For image 2 an empty status line gives "2 Lane.bmp", and the status line "run" gives
        // "run_Lane_2.bmp". The number keeps the images of one set from overwriting each other.
        const std::string name = prefix.empty() ? imageNumberText(i) + " Lane.bmp"
                                                : plainFileName(prefix, changed) + "_Lane_" +
                                                      imageNumberText(i) + ".bmp";
        if (changed)
            form.ui.status(
                "File/Save: the status line holds characters that cannot stand in a file name; "
                "saved as \"" +
                name + "\".");
        const surface::Surface& lane = *form.pic[i - 1];
        // The text of a failed save, "" when it was written.
        const auto saveTo = [&](const std::filesystem::path& file) {
            const basic::Status written = lane.save(file);
            return written ? std::string() : basic::describe(written.problem());
        };
        std::string error = saveTo(form.currentDir / name);
        if (!error.empty()) {
            form.ui.status("File/Save: " + error);
            // The old count is compared, so only the first failure sets firstError. Copies are
            // counted, not images: one that fails in both folders adds 2.
            if (failed++ == 0) firstError = error;
        } else {
            if (saved++ == 0) first = name;
            last = name;
        }
        if (backup.empty()) continue;
        error = saveTo(std::filesystem::path(backup) / name);
        if (!error.empty()) {
            form.ui.status("File/Save, backup copy: " + error);
            if (failed++ == 0) firstError = "backup copy: " + error;
        } else {
            ++backedUp;
        }
    }
    if (saved == 0) return;
    // With three images of which the third fails, and no backup folder, the note says 2 lane
    // images were written, names the first and the second file, and ends with 1 not written and
    // its error.
    std::string text = "File/Save: wrote " + std::to_string(saved) +
                       (saved == 1 ? " lane image" : " lane images") + " to '" +
                       form.currentDir.string() + "' (" + first +
                       (saved > 1 ? " to " + last : std::string()) + ")";
    if (backedUp > 0)
        text += ", and " + std::to_string(backedUp) + " to the backup folder '" + backup + "'";
    // The last note is the one the status bar keeps: it names the failures too.
    if (failed > 0)
        text += "; " + std::to_string(failed) + " not written (the first: " + firstError + ")";
    form.ui.status(text + ".");
}

}  // namespace app
