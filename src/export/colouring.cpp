// SPDX-License-Identifier: MIT
// Color Tra&jectories: every black trajectory of the image recoloured by speed, for good. Black
// is read by the picture's ink rule (surface/ink.h).
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QImage>

#include "app/form.h"
#include "app/undo.h"
#include "export/exports.h"
#include "export/trajectory_starts.h"
#include "gestures/sweep.h"

namespace exporting {

namespace {

constexpr char kCommand[] = "Color Trajectories";
// Columns are scanned in strips this wide: wide enough that reading a strip's rows streams
// through memory, narrow enough that its lists of black pixels stay small.
constexpr long kStrip = 512;

// The rows of the black pixels (by the picture's ink rule) of columns from..to - 1 of the strip
// starting at column c0, one list per column, found row by row from the trajectories'
// scan lines.
void findBlack(const surface::Surface& pic, long c0, long from, long to,
               std::vector<std::vector<int>>& black) {
    for (long c = from; c < to; ++c) black[c - c0].clear();
    const QImage& shown = pic.trajectoryImage();
    const surface::InkRule rule = pic.inkRule();
    // The rule's test is chosen once, not once a pixel: this scan reads every pixel.
    auto scan = [&](auto isBlack) {
        for (int j = 0; j < shown.height(); ++j) {
            const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(j));
            for (long c = from; c < to; ++c)
                if (isBlack(line[c])) black[c - c0].push_back(j);
        }
    };
    if (rule.isDefault()) {
        scan([](QRgb p) { return (p & 0xffffffu) == 0; });
    } else {
        scan([level = rule.level()](QRgb p) { return surface::brightestChannel(p) < level; });
    }
}

bool isBlackAt(const surface::Surface& pic, long col, long row) {
    return pic.inkRule().isBlack(surface::toRgb(pic.trajectoryPixelAt(col, row)));
}

// Whether the rule reads any speed colour but black itself as black. Each speed in (g - 0.1, g]
// of the colour grid takes the colour of g, so one speed inside each step meets every colour.
bool speedColoursReadBlack(surface::InkRule rule) {
    for (double s : {0.0, 0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95, 0.99, 1.0}) {
        const surface::Colour c = sweep::speedColor(s);
        if (c != surface::kBlack && rule.isBlack(surface::toRgb(c))) return true;
    }
    return false;
}

// Whether the scales turn a trace's moves into speeds: otherwise its colours may be anything,
// black included.
bool scalesGiveSpeeds(const app::Form& form) {
    return form.tf > 0 && form.xf > 0 && std::isfinite(form.tf / form.xf);
}

// Traces the trajectory of pic from (x, y) as sweep_speed does with no samples written, and
// tells whether the trace may have painted pixels black: it paints each stretch between two
// samples in the colour of the speed between them, and a negative speed (the second sample
// lower than the first) is black; so are speeds of scales that are not positive numbers, and
// under a high ink threshold the colours of low speeds too.
// The sampling interval is the form's (as traceOn takes it), read once for the whole command.
bool traceMayPaintBlack(app::Form& form, surface::Surface& pic, long x, long y, double xMax,
                        int interval, bool speedColoursBlack) {
    std::optional<double> lastRow;
    bool down = false;
    surface::Surface::PixelPen pen(pic);
    form.lastSpeed = sweep::traceTrajectory(pic, static_cast<double>(x), static_cast<double>(y),
                                            xMax, 0, interval, form, pen, [&](double, double row) {
                                                if (lastRow && row > *lastRow) down = true;
                                                lastRow = row;
                                            });
    return speedColoursBlack || !scalesGiveSpeeds(form) || down;
}

}  // namespace

// The scan goes column by column, each from the top, because a trajectory must be traced from
// its leftmost black pixel: a trace paints only its own column and those to the right, so the
// pixels it leaves black (its start pixel, pixels painted black for a downward step) are met
// again later in the scan, as they should be.
//
// Reading a 2000-row image column by column costs a cache line and a page for every pixel, so
// the black pixels of a strip of columns are found row by row first. What the scan of a column
// meets is then known from those lists, as long as no trace has run since they were made: a
// trace paints only columns at and right of its start, and its own column only in the green
// of its first sample, never black. So after a column in which a trace may have painted
// black, the lists of the strip's remaining columns are made anew; a pixel a trace painted
// over is checked again when the scan reaches it. The traces hand back their samples (which
// changes nothing else they do) to tell whether they went downwards.
// The traces are those of sweep_speed on the image, with its sampling interval and the mean
// speed left in lastSpeed.
void mnuColorTrajectories_Click(app::Form& form) {
    const int a = form.ActivePic;
    surface::Surface* pic = commandImage(form, a, kCommand);
    if (!pic) return;
    pic->setScaleMode(surface::ScaleMode::Pixels);
    const long W = pic->clientWidth();
    const double X1 = form.X1[a], X2 = form.X2[a], Y1 = form.Y1[a], Y2 = form.Y2[a];

    form.ui.progress(kCommand, 0);
    std::vector<std::vector<int>> black(kStrip);
    const bool speedColoursBlack = speedColoursReadBlack(pic->inkRule());
    const int interval = gestures::samplingInterval(form);
    // The bounds W and H themselves lie outside the picture, where nothing is black.
    for (long c0 = 0; c0 < W; c0 += kStrip) {
        form.ui.progress(kCommand, static_cast<double>(c0) / W);
        const long c1 = std::min(W, c0 + kStrip);
        findBlack(*pic, c0, c0, c1, black);
        for (long i = c0; i < c1; ++i) {
            const bool inBoxColumn = X1 < i && i < X2;
            bool stale = false;
            for (const int j : black[i - c0]) {
                if (!isBlackAt(*pic, i, j)) continue;
                if (inBoxColumn && Y1 < j && j < Y2) pic->pset(i, j, surface::kWhite);
                const bool mayPaintBlack =
                    traceMayPaintBlack(form, *pic, i, j, W, interval, speedColoursBlack);
                stale = stale || mayPaintBlack;
            }
            if (stale && i + 1 < c1) findBlack(*pic, c0, i + 1, c1, black);
        }
    }
    app::keepForUndo(form, a);
    pic->bake();
    form.ui.done();
}

}  // namespace exporting
