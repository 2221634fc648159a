// SPDX-License-Identifier: MIT
#include "app/measurement_log.h"

#include "app/ink.h"

namespace app {

namespace {

constexpr char kLogName[] = "Edie.txt";

basic::PrintLine headerLine(LogHeader header) {
    basic::PrintLine line;
    line.text(" Lane").text("Speed").text("Density").text("Flow");
    if (header == LogHeader::LaneSpeedDensityFlowX1) line.text("X1");
    return line;
}

}  // namespace

void restartMeasurementLog(Form& form, LogHeader header) {
    form.edieLog.close();
    std::string error = form.edieLog.restart(form.resolve(kLogName));
    if (error.empty()) error = form.edieLog.write(headerLine(header).withLineEnd());
    for (const std::string& marker : readingMarkers(form))
        if (error.empty())
            error = form.edieLog.write(basic::PrintLine().text(marker).withLineEnd());
    if (!error.empty()) form.ui.status("The measurement log cannot be written: " + error);
}

void writeLogLine(Form& form, const basic::PrintLine& line) {
    if (!form.edieLog.isOpen()) {
        restartMeasurementLog(form);
        if (!form.edieLog.isOpen()) return;
        form.ui.status("No measurement log was open: started " + form.edieLog.path().string() +
                       ".");
    }
    std::string error = form.edieLog.write(line.withLineEnd());
    if (!error.empty()) form.ui.status("The measurement log cannot be written: " + error);
}

}  // namespace app
