// SPDX-License-Identifier: MIT
#include "gestures/extract_paths.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/scales.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "extract/extraction.h"
#include "extract/newell_pairs.h"
#include "extract/path_files.h"

namespace gestures {

namespace {

constexpr char kCommand[] = "Extract Trajectories";

// Colours a vehicle, in turn by path number: strong enough to tell neighbours apart over
// black, none of them white or black.
constexpr std::array<surface::Colour, 10> kPathColours{
    surface::rgb(230, 25, 75),  surface::rgb(0, 130, 200),  surface::rgb(60, 180, 75),
    surface::rgb(245, 130, 48), surface::rgb(145, 30, 180), surface::rgb(0, 170, 170),
    surface::rgb(240, 50, 230), surface::rgb(128, 128, 0),  surface::rgb(170, 110, 40),
    surface::rgb(0, 0, 128)};

// Draws each path as a chain of straight lines between its points. The surface's redraw, scale and
// drawing modes are borrowed for this and put back at the end, since other gestures draw on the
// same surface with the modes they find.
void drawPaths(surface::Surface& pic, const std::vector<extract::Path>& paths) {
    const bool autoRedraw = pic.autoRedraw();
    const surface::ScaleMode mode = pic.scaleMode();
    const surface::DrawMode drawMode = pic.drawMode();
    // With redraw off the lines stay out of the lasting picture, so a later extraction or count
    // does not meet them as ink.
    pic.setAutoRedraw(false);
    pic.setScaleMode(surface::ScaleMode::Pixels);
    pic.setDrawMode(surface::DrawMode::CopyPen);
    for (const extract::Path& path : paths) {
        // Path numbers count from 1, so path 1 takes the first colour, path 10 the last, and path
        // 11 the first again.
        const surface::Colour colour =
            kPathColours[static_cast<std::size_t>(path.id - 1) % kPathColours.size()];
        // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
        // path. A path with a single point draws nothing.
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i)
            pic.line(path.points[i].col, path.points[i].row, path.points[i + 1].col,
                     path.points[i + 1].row, colour);
    }
    pic.setDrawMode(drawMode);
    pic.setScaleMode(mode);
    pic.setAutoRedraw(autoRedraw);
}

// Formats with a fixed number of decimals, rounded: 1.23456 with 3 decimals gives "1.235". Text
// beyond 63 characters would be cut to fit the buffer.
std::string fixed(double v, int decimals) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

// The log's folder comes first, and the list file's folder stands in while no log has a path. If
// that has no folder part either, the result is empty and the CSV names become relative to the
// current directory.
std::filesystem::path outputFolder(const app::Form& form) {
    if (!form.edieLog.path().empty()) return form.edieLog.path().parent_path();
    return form.listFile.parent_path();
}

}  // namespace

void mnuExtractTrajectories_Click(app::Form& form) {
    if (const std::optional<std::string> why = app::measurementRefusal(form)) {
        form.ui.status(std::string(kCommand) + ": " + *why + "; nothing is done.");
        return;
    }
    // Slots count from 0 while messages and file names count lanes from 1: slot 0 is lane 1 and
    // writes paths1.csv. The range is tested before the slot is looked up.
    const int a = form.ActivePic;
    if (a < 0 || a >= app::kRegionSlots || !form.hasSlot(a)) {
        form.ui.status(std::string(kCommand) + ": image number " + basic::numberText(a + 1.0) +
                       " is not a lane image.");
        return;
    }
    surface::Surface& pic = *form.pic[a];
    // The marks drawn over the picture (outlines, labels) are no trajectories: cleared first,
    // as the measurements clear them.
    pic.cls();
    const measure::Scales& scales = form;
    // The paths are taken from the cleared picture before anything is drawn on it. The pairs are
    // fitted from these paths, and both are then kept so that EDIE can find the paths of this
    // lane.
    const std::vector<extract::Path> paths = extract::extractPaths(pic);
    const std::vector<extract::NewellPair> pairs = extract::newellPairs(paths, scales);
    drawPaths(pic, paths);
    form.lanePaths.keep(a, pic, paths, pairs);

    std::string found = std::to_string(paths.size()) + " paths in lane " + std::to_string(a + 1) +
                        ", " + std::to_string(pairs.size()) + " leader-follower pairs";
    // Without pairs there are no values to take a median of, so that part of the message is left
    // out.
    if (!pairs.empty()) {
        std::vector<double> taus, ds;
        for (const extract::NewellPair& p : pairs) {
            taus.push_back(p.tauS);
            ds.push_back(p.dM);
        }
        found += " (median tau " + fixed(extract::quartiles(taus).median, 3) + " s, d " +
                 fixed(extract::quartiles(ds).median, 3) + " m)";
    }
    const std::filesystem::path folder = outputFolder(form);
    const std::string n = std::to_string(a + 1);
    const std::filesystem::path pathsCsv = folder / ("paths" + n + ".csv");
    const std::filesystem::path pairsCsv = folder / ("pairs" + n + ".csv");
    // A failure here ends the command before the pairs file is tried. The paths are already drawn
    // and kept by then, so only the files are lost.
    if (const basic::Status s = extract::writePathsCsv(pathsCsv, paths, scales); !s) {
        form.ui.status(std::string(kCommand) + ": " + found + "; " + basic::describe(s.problem()) +
                       "; nothing is written.");
        return;
    }
    // The paths file is already on disk at this point and stays there, so the message names it
    // along with the problem.
    if (const basic::Status s = extract::writePairsCsv(pairsCsv, pairs); !s) {
        form.ui.status(std::string(kCommand) + ": " + found + "; wrote " +
                       basic::placedName(pathsCsv) + "; " + basic::describe(s.problem()) + ".");
        return;
    }
    form.ui.status(std::string(kCommand) + ": " + found + "; wrote " + basic::placedName(pathsCsv) +
                   " and " + basic::placedName(pairsCsv) + ".");
}

}  // namespace gestures
