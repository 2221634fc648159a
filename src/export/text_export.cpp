// SPDX-License-Identifier: MIT
// traj2txt: the trajectories as (time s, position m) points, as a Mathematica list per line
// in traj.txt or as two print-zone columns in one "traj_" + k + ".txt" per trajectory.
#include <string>

#include "app/form.h"
#include "basic/numtext.h"
#include "basic/pending_file.h"
#include "basic/print_line.h"
#include "export/exports.h"
#include "export/trajectory_starts.h"
#include "sweep/trajectory.h"

namespace exporting {

using basic::PendingFile;

namespace {

constexpr char kCommand[] = "traj2txt";
// A trace may leave the box by this many pixels to the right and above.
constexpr double kMarginPx = 200;

struct TimePosition {
    double t, X;
};

// The time in seconds and the road position in metres of a pixel, each to 2 decimals.
TimePosition valuesAt(const app::Form& form, double x, double y) {
    // x * 15 / tf is minutes, so tf is the number of pixels in 15 minutes: with tf = 300, column
    // 100 gives 5 minutes, or 300 s. Rows count downwards while positions grow upwards, so row 0
    // lies at segLength: with segLength = 500 and xf = 50, row 100 gives 500 - 30 = 470 m. Both
    // scales divide, so callers must have passed commandImage, which refuses unusable ones.
    return {basic::roundTo2HalfEven(x * 15 / form.tf * 60),
            basic::roundTo2HalfEven(form.segLength - 15 * y / form.xf)};
}

BottomEdge boxOf(const app::Form& form, int a) {
    return spannedBy(form.X1[a], form.Y1[a], form.X2[a], form.Y2[a]);
}

template <class Sample>
void trace(app::Form& form, surface::Surface& pic, const BottomEdge& box, double x,
           Sample&& sample) {
    // Only the limits of the trace are widened, not the range of starts: a box over columns 100 to
    // 300 with its top at row 250 is traced up to column 500 and row 50.
    traceOn(form, pic, x, box.yRow, box.xEnd + kMarginPx, box.yTop - kMarginPx, sample);
}

// Why a walk found nothing: the bottom edge of the box and, when corners 1 and 2 span no
// columns (as after a Square, whose corner 2 is its lower left), that.
std::string nothingCrosses(const BottomEdge& box) {
    const std::string edge =
        "the bottom edge of the box of corners 1 and 2 (row " + basic::numberText(box.yRow) +
        ", columns " + basic::numberText(box.xStart) + " to " + basic::numberText(box.xEnd) + ")";
    // Equal or reversed columns leave no start to look for, so the message explains the box
    // instead of suggesting that the image lacks trajectories.
    if (box.xEnd > box.xStart) return "no trajectory crosses " + edge;
    return "corners 1 and 2 span no columns, so no trajectory crosses " + edge +
           " (after a Square, corner 2 is its lower left corner: draw the box as a Line from its "
           "upper left to its lower right corner)";
}

}  // namespace

void mnuTrajToTxt_Click(app::Form& form) {
    const auto answer =
        form.ui.inputBox("1 = Mathematica, 2 = Columns (1 file/trajectory)", "Output Format", "1");
    if (!answer) {
        form.ui.status(std::string(kCommand) + ": cancelled; nothing is exported.");
        return;
    }
    const auto choice = basic::parseNumber(*answer);
    if (!choice) {
        form.ui.status(std::string(kCommand) + ": \"" + *answer +
                       "\" is not a number (1 = Mathematica, 2 = Columns); nothing is exported.");
        return;
    }
    // The comparison is exact, so 0 or 1.5 takes the column form just as 2 does. The image and its
    // scales are checked in the handler called, which means the question is asked even if that
    // handler then refuses.
    if (*choice == 1)
        mnuTrajToTxtMATHEMATICA_Click(form);
    else
        mnuTrajToTxtCOLUMNS_Click(form);
}

void mnuTrajToTxtMATHEMATICA_Click(app::Form& form) {
    const int a = form.ActivePic;
    surface::Surface* pic = commandImage(form, a, kCommand);
    if (!pic) return;
    PendingFile file(form.resolve("traj.txt"));
    if (!file.isOpen()) {
        form.ui.status(std::string(kCommand) + ": " + file.error() + "; nothing is exported.");
        return;
    }
    const BottomEdge box = boxOf(form, a);
    int traced = 0;
    forEachStart(*pic, box, [&](double x) {
        ++traced;
        const TimePosition p = valuesAt(form, x, box.yRow);
        // Opens the outer list and writes the start pixel as its first pair, such as
        // data={{300,470}; the samples add their pairs to the same string, and the outer brace is
        // closed when the line goes to the file.
        std::string line = "data={{" + basic::numberText(p.t) + "," + basic::numberText(p.X) + "}";
        trace(form, *pic, box, x, [&](double sx, double sy) {
            sweep::appendBracketedPair(line, {sx, sy}, form);
        });
        file.out() << line << "};\r\n";
        return true;
    });
    // A failed commit is reported before the count is looked at, since the trajectories counted
    // then never reached traj.txt. A count of zero still commits, leaving an empty file.
    if (!file.commit()) {
        form.ui.status(std::string(kCommand) + ": " + file.error() + ".");
    } else if (traced == 0) {
        form.ui.status(std::string(kCommand) + ": " + nothingCrosses(box) + "; '" +
                       file.path().string() + "' holds no trajectory.");
    } else {
        form.ui.status(std::string(kCommand) + ": wrote " + std::to_string(traced) +
                       (traced == 1 ? " trajectory" : " trajectories") + " to '" +
                       file.path().string() + "'.");
    }
}

void mnuTrajToTxtCOLUMNS_Click(app::Form& form) {
    const int a = form.ActivePic;
    surface::Surface* pic = commandImage(form, a, kCommand);
    if (!pic) return;
    const BottomEdge box = boxOf(form, a);
    int k = 0;
    bool ok = true;
    forEachStart(*pic, box, [&](double x) {
        // k is both the number in the name and the count of files finished so far. It goes up only
        // after a successful commit, so the names run from 0 without gaps and the error messages
        // can give k as the number exported.
        PendingFile file(form.resolve("traj_" + std::to_string(k) + ".txt"));
        if (!file.isOpen()) {
            form.ui.status(std::string(kCommand) + ": " + file.error() + "; " + std::to_string(k) +
                           " trajectories were exported.");
            // Returning false ends the walk over the starts, and ok records that the reason has
            // been shown; without it the summary below would replace that message.
            ok = false;
            return false;
        }
        const TimePosition p = valuesAt(form, x, box.yRow);
        // The start pixel makes the first line of the file; the samples follow, one line each.
        file.out() << basic::PrintLine().number(p.t).number(p.X).withLineEnd();
        trace(form, *pic, box, x, [&](double sx, double sy) {
            sweep::writeFileLine(file.out(), {sx, sy}, form);
        });
        if (!file.commit()) {
            form.ui.status(std::string(kCommand) + ": " + file.error() + "; " + std::to_string(k) +
                           " trajectories were exported.");
            ok = false;
            return false;
        }
        ++k;
        return true;
    });
    if (!ok) return;
    if (k == 0) {
        form.ui.status(std::string(kCommand) + ": " + nothingCrosses(box) +
                       "; no file is written.");
    } else {
        // Numbering starts at 0, so the last name carries k - 1: three files are reported as
        // traj_0.txt to traj_2.txt.
        form.ui.status(std::string(kCommand) + ": wrote " + std::to_string(k) +
                       (k == 1 ? " file, traj_0.txt,"
                               : " files, traj_0.txt to traj_" + std::to_string(k - 1) + ".txt,") +
                       " in '" + form.currentDir.string() + "'.");
    }
}

}  // namespace exporting
