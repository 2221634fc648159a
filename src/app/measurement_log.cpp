// SPDX-License-Identifier: MIT
#include "app/measurement_log.h"

#include <chrono>

#include "app/form.h"
#include "app/ink.h"
#include "basic/messages.h"
#include "basic/text_log.h"
#include "results/results_log.h"

namespace app {

namespace {

// Opens, restarts and appends to the measurement log and the table beside it, both held in Form. A
// restart runs restartLog first and restartTable second, because the table's path and whether it
// opens at all depend on the log. Writing a line to a closed log triggers that restart, so a
// caller need not open anything beforehand. Failures are not returned to the caller: they go to
// the status line, and a log or table that cannot be opened is left closed.
constexpr char kLogName[] = "Edie.txt";

basic::PrintLine headerLine(LogHeader header) {
    basic::PrintLine line;
    line.text(" Lane").text("Speed").text("Density").text("Flow");
    if (header == LogHeader::LaneSpeedDensityFlowX1) line.text("X1");
    return line;
}

// The marker lines of the reading rules that are not the defaults (app/ink.h), after a header.
basic::Status writeReadingMarkers(Form& form) {
    for (const std::string& marker : readingMarkers(form))
        if (basic::Status written =
                form.edieLog.append(basic::PrintLine().text(marker).withLineEnd());
            !written)
            return written;
    return basic::Status::ok();
}

// The first of the steps that failed, ok when none did.
template <class... Steps>
basic::Status inTurn(Steps&&... steps) {
    // The fold runs left to right and calls a step only while status is still ok. After a failed
    // open, neither the header nor the markers are attempted, and the first problem is the one
    // reported.
    basic::Status status = basic::Status::ok();
    ((status ? void(status = steps()) : void()), ...);
    return status;
}

std::string inQuotes(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// The log could not be started afresh: it is appended to instead, the new header marking
// where the new set begins, so nothing it held is lost.
void keepAppending(Form& form, const std::filesystem::path& file, LogHeader header,
                   const std::string& why) {
    const basic::Status appended =
        inTurn([&] { return form.edieLog.openToAppend(file); },
               [&] { return form.edieLog.append(headerLine(header).withLineEnd()); },
               [&] { return writeReadingMarkers(form); });
    if (!appended) {
        // Closing makes isOpen() false, which restartTable reads to leave the table closed and
        // writeLogLine reads to try a full restart at the next line.
        form.edieLog.close();
        form.ui.status("The measurement log " + inQuotes(file) + " was left as it was (" + why +
                       ") and cannot be appended to: " + basic::describe(appended.problem()) +
                       ". Measurements are not logged.");
        return;
    }
    form.ui.status("The measurement log " + inQuotes(file) + " was not started afresh (" + why +
                   "): the new measurements are appended to it.");
}

// The table follows the log: restarted beside it at the same time, closed when it is closed.
void restartTable(Form& form, std::chrono::system_clock::time_point now) {
    form.edieTable.close();
    if (!form.edieLog.isOpen()) return;
    const std::filesystem::path file = results::tableBeside(form.edieLog.path());
    const results::TableRestart restart = results::restartTable(form.edieTable, file, now);
    if (!restart.status) {
        form.edieTable.close();
        form.ui.status("The table " + inQuotes(file) +
                       " cannot be written: " + basic::describe(restart.status.problem()) +
                       ". Measurements go to the log alone.");
    }
}

void appendTableRow(Form& form, results::ResultRow row) {
    if (!form.edieTable.isOpen()) return;
    // Time and set are filled in here for logged and unlogged measurements alike, replacing
    // whatever the caller put there; the time is that of the append.
    row.time = results::timeStamp(std::chrono::system_clock::now());
    row.set = form.listFile.string();
    if (const basic::Status written = results::appendRow(form.edieTable, row); !written)
        form.ui.status("The table " + inQuotes(form.edieTable.path()) +
                       " cannot be written: " + basic::describe(written.problem()));
}

std::filesystem::path restartLog(Form& form, LogHeader header,
                                 std::chrono::system_clock::time_point now) {
    // The old log is closed before anything is checked, so each early return below leaves it
    // closed unless keepAppending has reopened it.
    form.edieLog.close();
    const std::filesystem::path file = form.resolve(kLogName);
    const basic::FileKind kind = basic::fileKind(file);
    using Kind = basic::FileKind::Kind;
    switch (kind.kind) {
        case Kind::Missing:
        case Kind::Regular:
        case Kind::Symlink:
            break;
        default: {
            const std::string why = basic::describe(
                kind.kind == Kind::Unknown ? kind.problem : basic::notRegularFile(file, kind));
            form.ui.status("The measurement log cannot be written: " + why +
                           ". Measurements are not logged until it is a file or gone.");
            return {};
        }
    }
    std::string kept;
    // The copy must be made before start is called on the same file. An empty file has nothing to
    // keep, and a link is not copied because the file it points to is left alone.
    if (kind.kind == Kind::Regular && kind.size > 0) {
        const basic::KeptCopy copy = basic::keepTimedCopy(file, now);
        if (!copy.error.empty()) {
            keepAppending(form, file, header,
                          "its earlier content could not be kept: " + copy.error);
            return {};
        }
        kept = copy.path.string();
    }
    const basic::Status started =
        inTurn([&] { return form.edieLog.start(file, headerLine(header).withLineEnd()); },
               [&] { return writeReadingMarkers(form); });
    if (!started) {
        const std::string error = basic::describe(started.problem());
        // Only a regular file falls back to appending. A missing file or a link that could not be
        // started ends with the log closed.
        if (kind.kind == Kind::Regular) {
            keepAppending(form, file, header, error);
        } else {
            form.edieLog.close();
            form.ui.status("The measurement log cannot be written: " + error + ".");
        }
        return {};
    }
    if (!kept.empty())
        form.ui.status("The earlier measurement log was kept as " + inQuotes(kept) + "; " +
                       inQuotes(file) + " starts afresh.");
    else if (kind.kind == Kind::Symlink)
        form.ui.status("Edie.txt was a symbolic link: " + inQuotes(file) +
                       " is now a file of its own, the file it pointed to is left as it was.");
    return kept;
}

}  // namespace

std::filesystem::path restartMeasurementLog(Form& form, LogHeader header) {
    // One clock reading serves both restarts, so the names of the two kept copies carry the same
    // time.
    const auto now = std::chrono::system_clock::now();
    std::filesystem::path kept = restartLog(form, header, now);
    restartTable(form, now);
    return kept;
}

void writeLogLine(Form& form, const basic::PrintLine& line) {
    if (!form.edieLog.isOpen()) {
        restartMeasurementLog(form);
        // restartLog has already told the user why no log could be opened, so the line is dropped
        // without a second message.
        if (!form.edieLog.isOpen()) return;
        form.ui.status("No measurement log was open: started " + form.edieLog.path().string() +
                       ".");
    }
    if (const basic::Status written = form.edieLog.append(line.withLineEnd()); !written)
        form.ui.status("The measurement log cannot be written: " +
                       basic::describe(written.problem()));
}

void logMeasurement(Form& form, const basic::PrintLine& line, results::ResultRow row) {
    // The log line goes first: it may restart the log, which also opens the table. Were the row
    // appended first, a closed table would drop it.
    writeLogLine(form, line);
    row.status = results::Status::Logged;
    appendTableRow(form, std::move(row));
}

void tableRow(Form& form, results::ResultRow row) {
    // Unlike logMeasurement this opens nothing: while the table is closed, the row is dropped
    // without a message.
    appendTableRow(form, std::move(row));
}

}  // namespace app
