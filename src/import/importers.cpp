// SPDX-License-Identifier: MIT
#include "import/importers.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/form.h"
#include "app/ink.h"
#include "basic/numtext.h"
#include "import/lane_images.h"
#include "import/ngsim_image.h"
#include "import/track_image.h"

namespace import {

namespace {

namespace fs = std::filesystem;

// The track set the Orvex import always reads.
constexpr int kTrackSet = 5;

// The error_code overload keeps a failed lookup, such as a folder that may not be entered, from
// throwing: it counts as no folder, as the empty path of an unset setting does.
bool isFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// Makes a path independent of the current folder. The clean-up of "." and ".." is purely textual,
// so links are not resolved; if the path cannot be made absolute it is returned as given.
fs::path absolutePath(const fs::path& p) {
    std::error_code ec;
    fs::path full = fs::absolute(p, ec);
    return ec ? p : full.lexically_normal();
}

}  // namespace

// Both factors are asked for before either is stored, so cancelling or mistyping the second one
// leaves the first unchanged too.
void mnuImportResolution_Click(app::Form& form) {
    constexpr char kTitle[] = "Import Resolution";
    auto& state = form.import;
    // Reads the state at the moment of the call: in the messages of ask() it gives the old
    // factors, in the closing message the new ones.
    const auto current = [&] {
        return "time x " + basic::numberText(state.timeResolution) + ", distance x " +
               basic::numberText(state.distanceResolution);
    };
    // Asks for one factor, offering the present one as the default. An empty result covers both a
    // cancelled box and an unusable answer; the status line has been written by then, so the
    // caller just returns.
    const auto ask = [&](const std::string& prompt, double now) -> std::optional<double> {
        const auto answer = form.ui.inputBox(prompt, kTitle, basic::numberText(now));
        if (!answer) {
            form.ui.status(std::string(kTitle) + ": cancelled; the imports keep " + current() +
                           ".");
            return std::nullopt;
        }
        const auto v = basic::parseNumber(*answer);
        // The test is written as !(v > 0) because a NaN fails every comparison: it is refused
        // here, whereas v <= 0 would let it through.
        if (!v || !(*v > 0) || *v > kMaxResolutionFactor) {
            form.ui.status(
                std::string(kTitle) + ": \"" + *answer + "\" is not a number above 0 and at most " +
                basic::numberText(kMaxResolutionFactor) + "; the imports keep " + current() + ".");
            return std::nullopt;
        }
        return v;
    };
    const auto time = ask(
        "Time resolution, a multiple of the imports' own (1: NGSIM 2 s a column, tracks 0.096 s)",
        state.timeResolution);
    if (!time) return;
    const auto distance = ask(
        "Distance resolution, a multiple of the imports' own (1: NGSIM 3 m a row, tracks 300 rows)",
        state.distanceResolution);
    if (!distance) return;
    state.timeResolution = *time;
    state.distanceResolution = *distance;
    // The factors divide the spans, so a larger factor draws finer: time 2 and distance 0.5 give 2
    // / 2 = 1 s a column and 3 / 0.5 = 6 m a row.
    form.ui.status(std::string(kTitle) + ": the next imports draw at " + current() +
                   " (NGSIM: " + pixelSpanText(2 / *time, 3 / *distance) + ").");
}

// The folder of the last chosen file is kept in the settings and offered again; a remembered
// folder that is gone is reported, and the dialog falls back to the current folder.
void mnuFromNGSIM_Click(app::Form& form) {
    const fs::path folder = form.settings->value(app::kNgsimFolderKey);
    app::FileDialogRequest request;
    request.title = "From NGSIM";
    request.filter = "NGSIM trajectory file (*.txt)|*.txt|All files (*.*)|*.*";
    request.presetName = "a.txt";
    request.folder = isFolder(folder) ? folder.string() : form.currentDir.string();
    if (!folder.empty() && !isFolder(folder))
        form.ui.status("The NGSIM folder '" + folder.string() +
                       "' does not exist: the dialog opens in the current folder.");
    const auto chosen = form.ui.openFile(request);
    if (!chosen) return;
    // Made absolute before its parent is taken: a bare file name has an empty parent path, which
    // isFolder() refuses, so the folder would not be remembered.
    const fs::path file = absolutePath(*chosen);
    if (isFolder(file.parent_path()))
        form.settings->setValue(app::kNgsimFolderKey, file.parent_path().string());
    NGSIMpic(form, file);
    app::surveyLaneInk(form);
}

// Works from a remembered base folder and shows the dialog only when there is none or when it no
// longer holds the track folder.
void mnuFromOrvex_Click(app::Form& form) {
    fs::path base = form.settings->value(app::kTrackBaseFolderKey);
    if (!base.empty() && !isFolder(trackFolder(base, kTrackSet))) {
        form.ui.status("The track folder '" + trackFolder(base, kTrackSet).string() +
                       "' does not exist: choose the track base folder again.");
        // Clears the local copy only, which leads into the dialog below; the stored setting stays
        // until a valid choice replaces it.
        base.clear();
    }
    if (base.empty()) {
        // The dialog picks a file: parameters.txt of the track folder, or any file of the
        // base folder itself.
        const std::string trackName = trackFolder("", kTrackSet).string();
        app::FileDialogRequest request;
        request.title = "From Orvex: parameters.txt in the folder \"" + trackName + "\"";
        request.filter = "Track parameters (parameters.txt)|parameters.txt|All files (*.*)|*.*";
        request.presetName = "parameters.txt";
        request.folder = form.currentDir.string();
        const auto chosen = form.ui.openFile(request);
        if (!chosen) return;
        const fs::path folder = absolutePath(*chosen).parent_path();
        // Either kind of choice leads to the same base: with D as the base, a file inside D's
        // track folder gives D by going up one level more, and a file directly in D gives D
        // itself.
        base = folder.filename() == trackName ? folder.parent_path() : folder;
        // Checked before the setting is written, so that a wrong choice is not remembered for the
        // next import.
        if (!isFolder(trackFolder(base, kTrackSet))) {
            form.ui.status("Track files not imported: '" + base.string() + "' holds no folder \"" +
                           trackName + "\".");
            return;
        }
        form.settings->setValue(app::kTrackBaseFolderKey, base.string());
    }
    importTrackFiles(form, base, kTrackSet);
    app::surveyLaneInk(form);
}

}  // namespace import
