// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "app/measurement_log.h"
#include "basic/print_line.h"
#include "wave/out_folder.h"
#include "wave/tau_series.h"
#include "wave/wave_analysis.h"

namespace wave {

// On entry x and y are the start of the series, on return its end; unusable settings leave them as
// they were.
void Spacings_for_LC(app::Form& form, int index, double& x, double& y) {
    // The folder is optional: without it the series is still measured and logged, but no file is
    // written.
    const std::optional<std::filesystem::path> out = makeOutFolder(form);
    const std::optional<TauSettings> set = readTauSettings(form, index);
    if (!set) return;
    // The header names the image by its index, not by its number.
    app::writeLogLine(form, basic::PrintLine().text("**NEW Spacings_for_LC; Origin lane:" +
                                                    std::to_string(index) + " **"));
    app::writeLogLine(form, basic::PrintLine().text(
                                "lane  time(s)    tau(bad)  Spacing(m)   Vleader(kph)     k(bad)  "
                                " q(bad)"));

    // Stays closed without a folder or after a failed open, and tauSeries then gets a null file.
    std::ofstream spacing;
    std::filesystem::path spacingPath;
    if (out) {
        spacingPath = *out / "out.txt";
        // Cleared so that an older error is not reported as the reason; an open that fails without
        // setting errno is reported as EIO.
        errno = 0;
        spacing.open(spacingPath, std::ios::binary | std::ios::trunc);
        if (!spacing.is_open())
            form.ui.status("The spacing file " + spacingPath.string() + " cannot be created (" +
                           std::strerror(errno ? errno : EIO) +
                           "): its records go to the log only.");
        else
            spacing << basic::PrintLine()
                           .text("Lane")
                           .text("Tme, s")
                           .text("Spacing(m)")
                           .text("Vleader(kph)")
                           .withLineEnd();
    }
    tauSeries(form, index, x, y, kVerticalSlope, *set, spacing.is_open() ? &spacing : nullptr);
    bool spacingWritten = false;
    if (spacing.is_open()) {
        // Buffered records may be written out only on closing, so the stream state is read after
        // it; it also keeps any earlier write failure.
        spacing.close();
        spacingWritten = static_cast<bool>(spacing);
        if (!spacingWritten)
            form.ui.status("The spacing file " + spacingPath.string() +
                           " is incomplete: writing it failed.");
    }
    // The name counts lanes from 1, so index 0 gives Spacing_lane_1.bmp, while the log header
    // above shows 0.
    const std::filesystem::path graph =
        out ? *out / ("Spacing_lane_" + std::to_string(index + 1) + ".bmp")
            : std::filesystem::path();
    // Comes after tauSeries, which draws the graph as its last step; without a folder savePanel is
    // not called.
    const bool graphWritten = out && savePanel(form, index, graph);
    if (spacingWritten || graphWritten) {
        std::string text = "Click (h-s): wrote ";
        if (spacingWritten) text += "'" + spacingPath.string() + "'";
        if (spacingWritten && graphWritten) text += " and ";
        if (graphWritten) text += "'" + graph.string() + "'";
        form.ui.status(text + ".");
    }
}

}  // namespace wave
