// SPDX-License-Identifier: MIT
// Clean &BMP: the trajectories that cross the bottom edge or the left column of the box,
// retraced in speed colours and made part of the picture.
#include "app/form.h"
#include "app/saving.h"
#include "export/exports.h"
#include "export/trajectory_starts.h"
#include "sweep/trajectory.h"

namespace exporting {

void mnuCleanBMP_Click(app::Form& form) {
    int index = form.ActivePic;
    clean_traj(form, index);
}

// Each start restarts its scan 2 pixels further from the box's corner, so a trajectory beyond
// several starts is traced again from each of them; the scans may run past the box, up to the
// image's width and its top row. A scan never starts a trace outside the picture (a box edge
// on the frame's border): there every pixel reads as ink, and the trace would begin beside
// whatever trajectory lies next to the border.
void clean_traj(app::Form& form, int& index) {
    surface::Surface* pic = commandImage(form, index, "Clean BMP");
    if (!pic) return;
    app::changeText(form, app::TextId::Text2, "5");

    // The frame of lane image 0 in pixels, its border included: the scans stop there at the
    // latest, where the outside reads as trajectory.
    const double W = form.pic[0]->width() / surface::kWindowUnitsPerPixel;
    const double X1 = form.X1[index];
    const BottomEdge box = spannedBy(X1, form.Y1[index], form.X2[index], form.Y2[index]);
    for (double s = box.xStart; box.yRow > 0 && s < box.xEnd; s += 2) {
        double x = s;
        while (!pic->inkAt(x, box.yRow) && x < W) x += 1;
        if (pic->inside(x, box.yRow)) traceOn(form, *pic, x, box.yRow, W, 0, sweep::kNoSamples);
    }
    for (double r = box.yRow; X1 < W && r > box.yTop; r -= 2) {
        double y = r;
        while (!pic->inkAt(X1, y) && y > 0) y -= 1;
        if (pic->inside(X1, y)) traceOn(form, *pic, X1, y, W, 0, sweep::kNoSamples);
    }
    app::permChanges(form, app::Baked::Trajectories);
}

}  // namespace exporting
