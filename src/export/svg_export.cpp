// SPDX-License-Identifier: MIT
// To&Vector: the same trajectories as thin black lines in traj.svg and as thin dashed red ones
// in traj1.svg, to be overlaid.
#include <string>

#include "app/form.h"
#include "basic/numtext.h"
#include "basic/pending_file.h"
#include "export/exports.h"
#include "export/trajectory_starts.h"
#include "sweep/trajectory.h"

namespace exporting {

using basic::PendingFile;

namespace {

constexpr char kCommand[] = "ToVector";
constexpr char kHead[] = "<svg viewBox=\"0 0 500 300\">\r\n";
constexpr char kTail[] = "</svg>\r\n";
constexpr char kBlackLine[] =
    "<polyline style=\"fill:none; stroke: black; stroke-width: .3;\" points=\"";
constexpr char kRedLine[] =
    "<polyline style=\"fill:none; stroke-dasharray: 1,1; stroke: red; stroke-width: .5;\" "
    "points=\"";
constexpr char kLineEnd[] = "\"/> \r\n";

}  // namespace

void mnuToVector_Click(app::Form& form) {
    const int a = form.ActivePic;
    surface::Surface* pic = commandImage(form, a, kCommand);
    // commandImage has already put the reason in the status line, so there is nothing to add here.
    if (!pic) return;

    PendingFile black(form.resolve("traj.svg"));
    PendingFile red(form.resolve("traj1.svg"));
    for (const PendingFile* f : {&black, &red}) {
        if (!f->isOpen()) {
            form.ui.status(std::string(kCommand) + ": " + f->error() + "; nothing is exported.");
            return;
        }
    }
    black.out() << kHead;
    red.out() << kHead;
    // The box runs from corner 1 to corner 3 here, while the text exports take corners 1 and 2.
    const BottomEdge box = spannedBy(form.X1[a], form.Y1[a], form.X3[a], form.Y3[a]);
    int traced = 0;
    forEachStart(*pic, box, [&](double x) {
        ++traced;
        // The polyline opens with the start pixel itself; the sampled points are appended behind
        // it, so the trailing space is needed as separator.
        std::string points = basic::numberText(x) + "," + basic::numberText(box.yRow) + " ";
        // The trace gets the right and top edges of the box as its limits, without the margin the
        // text exports allow.
        traceOn(form, *pic, x, box.yRow, box.xEnd, box.yTop, [&points](double sx, double sy) {
            sweep::appendPoint(points, {sx, sy});
        });
        // One trace serves both files: tracing paints the picture, and sharing the point string
        // makes the two lines coincide when overlaid.
        black.out() << kBlackLine << points << kLineEnd;
        red.out() << kRedLine << points << kLineEnd;
        return true;
    });
    black.out() << kTail;
    red.out() << kTail;
    // The pair is replaced as one: an interruption never leaves an old drawing beside a new
    // overlay.
    PendingFile* const pair[] = {&black, &red};
    // The counts below are reported only once both files are in place; on failure the message
    // comes from whichever of the two holds an error.
    if (!PendingFile::commitTogether(pair)) {
        form.ui.status(std::string(kCommand) + ": " +
                       (black.error().empty() ? red : black).error() + ".");
        return;
    }
    const std::string files = "'" + black.path().string() + "' and '" + red.path().string() + "'";
    // With no trajectory the files are still written, holding just head and tail, so the message
    // names the row and columns that were searched.
    if (traced == 0) {
        form.ui.status(
            std::string(kCommand) + ": no trajectory crosses the bottom edge of the box (row " +
            basic::numberText(box.yRow) + ", columns " + basic::numberText(box.xStart) + " to " +
            basic::numberText(box.xEnd) + "), so " + files + " hold no trajectory.");
    } else {
        form.ui.status(std::string(kCommand) + ": wrote " + std::to_string(traced) +
                       (traced == 1 ? " trajectory" : " trajectories") + " to " + files + ".");
    }
}

}  // namespace exporting
