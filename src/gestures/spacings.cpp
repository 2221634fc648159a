// SPDX-License-Identifier: MIT
#include <optional>
#include <string>

#include "app/form.h"
#include "app/measurement_log.h"
#include "basic/pending_file.h"
#include "basic/print_line.h"
#include "gestures/out_folder.h"
#include "gestures/tau_series.h"
#include "gestures/wave_analysis.h"

namespace gestures {

using wave::TauSettings;

// Runs one tau series along the practically vertical line kVerticalSlope and sends its records to
// the log, to out.txt and, as a plotted panel, to a bitmap. The settings are read before the
// header is logged, so a refused series leaves no header behind. The output folder is optional:
// without it the series still runs and is logged, shown and plotted. x and y pass through to
// tauSeries, which leaves them where the series ended.
void Spacings_for_LC(app::Form& form, int index, double& x, double& y) {
    const std::optional<std::filesystem::path> out = makeOutFolder(form);
    const std::optional<TauSettings> set = readTauSettings(form, index);
    // readTauSettings has already told the user, given the table its refusal row and cleared
    // Text3.
    if (!set) return;
    // The header names the image by its index, not by its number.
    app::writeLogLine(form, basic::PrintLine().text("**NEW Spacings_for_LC; Origin lane:" +
                                                    std::to_string(index) + " **"));
    app::writeLogLine(form, basic::PrintLine().text(
                                "lane  time(s)    tau(bad)  Spacing(m)   Vleader(kph)     k(bad)  "
                                " q(bad)"));

    // Written beside and renamed when complete: an interrupted series leaves the previous
    // file.
    std::optional<basic::PendingFile> spacing;
    if (out) {
        spacing.emplace(*out / "out.txt");
        if (!spacing->isOpen()) {
            form.ui.status("The spacing file " + spacing->path().string() + " cannot be created (" +
                           spacing->reason() + "): its records go to the log only.");
            // An empty optional makes tauSeries get a null stream below and skips the commit.
            spacing.reset();
        } else {
            spacing->out() << basic::PrintLine()
                                  .text("Lane")
                                  .text("Tme, s")
                                  .text("Spacing(m)")
                                  .text("Vleader(kph)")
                                  .withLineEnd();
        }
    }
    const std::filesystem::path spacingPath = spacing ? spacing->path() : std::filesystem::path();
    tauSeries(form, index, x, y, kVerticalSlope, *set, spacing ? &spacing->out() : nullptr);
    bool spacingWritten = false;
    if (spacing) {
        // Must follow tauSeries, since the commit puts the new file in place of the previous one.
        spacingWritten = spacing->commit();
        if (!spacingWritten)
            form.ui.status("The spacing file " + spacingPath.string() + " cannot be created (" +
                           spacing->reason() + "): its records go to the log only.");
    }
    // File names count lanes from 1 while index counts from 0: index 2 gives Spacing_lane_3.bmp.
    const std::filesystem::path graph =
        out ? *out / ("Spacing_lane_" + std::to_string(index + 1) + ".bmp")
            : std::filesystem::path();
    // tauSeries draws the panel as its last step, so it can be saved only now; without a folder
    // savePanel is not called.
    const bool graphWritten = out && savePanel(form, index, graph);
    if (spacingWritten || graphWritten) {
        std::string text = "Click (h-s): wrote ";
        if (spacingWritten) text += "'" + spacingPath.string() + "'";
        if (spacingWritten && graphWritten) text += " and ";
        if (graphWritten) text += "'" + graph.string() + "'";
        form.ui.status(text + ".");
    }
}

}  // namespace gestures
