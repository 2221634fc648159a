// SPDX-License-Identifier: MIT
// Color Tra&jectories: every black trajectory of the image recoloured by speed, for good.
#include <string>

#include "export/exports.h"
#include "export/trajectory_starts.h"
#include "sweep/sweep.h"

namespace exporting {

namespace {

constexpr char kCommand[] = "Color Trajectories";
// Progress is told every this many columns: often enough for the bar, rarely enough to cost
// nothing.
constexpr long kProgressColumns = 256;

}  // namespace

// The scan goes column by column, each from the top, because a trajectory must be traced from
// its leftmost black pixel: a trace paints only its own column and those to the right, so the
// pixels it leaves black (its start pixel, pixels painted black for a downward step) are met
// again later in the scan, as they should be.
void mnuColorTrajectories_Click(app::Form& form) {
    const int a = form.ActivePic;
    surface::Surface* pic = commandImage(form, a, kCommand);
    if (!pic) return;
    pic->cls();
    pic->setScaleMode(surface::ScaleMode::Pixels);
    pic->setDrawMode(surface::DrawMode::CopyPen);
    const long W = pic->clientWidth();
    const long H = pic->clientHeight();
    const double X1 = form.X1[a], X2 = form.X2[a], Y1 = form.Y1[a], Y2 = form.Y2[a];

    form.ui.progress(kCommand, 0);
    std::string none;
    // The bounds W and H themselves lie outside the picture, where nothing is black.
    for (long i = 0; i < W; ++i) {
        if (i % kProgressColumns == 0) form.ui.progress(kCommand, static_cast<double>(i) / W);
        const bool inBoxColumn = X1 < i && i < X2;
        for (long j = 0; j < H; ++j) {
            if (pic->pixelAt(i, j) != surface::kBlack) continue;
            if (inBoxColumn && Y1 < j && j < Y2) pic->pset(i, j, surface::kWhite);
            sweep::sweep_speed(form, i, j, a, W, 0, none, 0);
        }
    }
    pic->bake();
    form.ui.done();
}

}  // namespace exporting
