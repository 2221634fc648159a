// SPDX-License-Identifier: MIT
#include <algorithm>
#include <optional>
#include <string>

#include "app/form.h"
#include "app/measurement_log.h"
#include "basic/numtext.h"
#include "basic/print_line.h"
#include "gestures/out_folder.h"
#include "gestures/tau_series.h"
#include "gestures/wave_analysis.h"

namespace gestures {

using wave::TauSettings;

namespace {

void writeEtaHeader(app::Form& form) {
    app::writeLogLine(form, basic::PrintLine().text("**NEW Eta:**, w= ").number(form.waveSpeed));
    app::writeLogLine(form, basic::PrintLine().text("img  time    tau     d   Vleader     k   q"));
}

}  // namespace

// The header is written only once the settings have been read, so a refused run leaves no empty
// heading in the log. x and y go to tauSeries by reference, so the caller gets them back as the
// series left them.
void etaSeries(app::Form& form, int index, double& x, double& y) {
    const std::optional<TauSettings> set = readTauSettings(form, index);
    if (!set) return;
    writeEtaHeader(form);
    // Pixel rows per pixel column: 1000 / 60 turns km/h into metres a minute, xf and tf are window
    // units per metre and per minute, and the window units per pixel cancel. A waveSpeed of 18
    // gives 300 m/min; with xf = 3 and tf = 900 the slope is -1.
    const double waveSlope = -form.waveSpeed * (1000.0 / 60) * form.xf / form.tf;
    tauSeries(form, index, x, y, waveSlope, *set, nullptr);
}

void tau_batch(app::Form& form, int index, int n) {
    const std::optional<std::filesystem::path> out = makeOutFolder(form);
    if (n <= 0) return;
    const std::optional<TauSettings> set = readTauSettings(form, index);
    if (!set) return;
    // Crossings start at entry 1, so a list of 201 entries ends at index 200, and a larger n is
    // cut to that.
    const int last = std::min(n, static_cast<int>(form.crossPoints.size()) - 1);
    int saved = 0;
    for (int i = 1; i <= last; ++i) {
        writeEtaHeader(form);
        const double waveSlope = (-form.waveSpeed) * 1000 / 60 * form.xf / form.tf;
        // The crossing point moves with its series, so later users of the list (the circles
        // of the line gesture) see where each series ended.
        app::CrossPoint& p = form.crossPoints[i];
        // The series runs on double copies, which are narrowed back into the entry afterwards. p
        // refers into crossPoints across the call, so the list must not be resized while tauSeries
        // runs.
        double x = p.col, y = p.row;
        tauSeries(form, index, x, y, waveSlope, *set, nullptr);
        p.col = basic::toSingle(x);
        p.row = basic::toSingle(y);
        if (out && savePanel(form, index, *out / ("eta_" + std::to_string(i) + ".bmp"))) ++saved;
    }
    // saved rises only when out holds a folder, which is why out can be dereferenced in this
    // message.
    if (saved > 0)
        form.ui.status("Eta series: wrote " + std::to_string(saved) +
                       (saved == 1 ? " graph" : " graphs") + ", eta_1.bmp" +
                       (saved > 1 ? " to eta_" + std::to_string(last) + ".bmp" : std::string()) +
                       ", in '" + out->string() + "'.");
}

}  // namespace gestures
