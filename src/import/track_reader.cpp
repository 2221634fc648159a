// SPDX-License-Identifier: MIT
#include "import/track_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "basic/files.h"
#include "basic/numtext.h"
#include "import/record_lines.h"

namespace import {

namespace {

constexpr std::size_t kTrackColumns = 4;
constexpr int kLanes = 7;
// Four numbers: a larger file is not a parameters file.
constexpr std::size_t kMaxParametersBytes = std::size_t{1} << 20;

}  // namespace

TrackParametersResult parseTrackParameters(std::string_view text, const std::string& file) {
    TrackParametersResult result;
    std::array<double, 4> values{};
    std::size_t have = 0;
    long lineNumber = 0;
    while (have < values.size() && !text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNumber;
        // Read the line's items into the values still missing; later items are ignored.
        std::array<double, 4> items{};
        const FieldScan scan =
            scanNumbers(line, std::span<double>(items.data(), values.size() - have));
        if (scan.status == FieldScan::Status::NotANumber) {
            result.error = "'" + file + "' line " + std::to_string(lineNumber) + ": " +
                           describeProblem(scan, kTrackColumns) +
                           " (the file holds trackOffset, trackLength, trackStart, trackEnd)";
            return result;
        }
        for (std::size_t i = 0; i < scan.count; ++i) values[have + i] = items[i];
        have += scan.count;
    }
    if (have < values.size()) {
        result.error = "'" + file + "' holds " + std::to_string(have) +
                       " of its four numbers (trackOffset, trackLength, trackStart, trackEnd)";
        return result;
    }
    result.parameters = {values[0], values[1], values[2], values[3]};
    return result;
}

TrackParametersResult readTrackParameters(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        TrackParametersResult result;
        const char* why = !std::filesystem::exists(file, ec)        ? "does not exist"
                          : std::filesystem::is_directory(file, ec) ? "is a folder, not a file"
                                                                    : "is not a regular file";
        result.error = "'" + file.string() + "' " + why;
        return result;
    }
    std::string why;
    const std::optional<std::string> text = basic::readRegularFile(file, kMaxParametersBytes, why);
    if (!text) {
        TrackParametersResult result;
        result.error = "cannot read '" + file.string() + "': " + why;
        return result;
    }
    return parseTrackParameters(*text, file.string());
}

int trackLane(double laneField) {
    const double lane = basic::roundHalfEven(laneField) + 1;
    if (std::isnan(lane)) return 1;  // the readers give numbers only; NaN would convert to garbage
    return static_cast<int>(std::clamp(lane, 1.0, static_cast<double>(kLanes)));
}

std::string TrackFile::open(const std::filesystem::path& file, double trackOffset) {
    m_hasNext = false;
    std::string error = m_lines.open(file);
    if (!error.empty()) return error;
    start(trackOffset);
    return {};
}

void TrackFile::openText(std::string_view text, const std::filesystem::path& name,
                         double trackOffset) {
    m_lines.openText(text, name);
    start(trackOffset);
}

void TrackFile::start(double trackOffset) {
    m_offset = trackOffset;
    m_problems = Problems();
    m_hasNext = false;
    std::string_view header;
    m_lines.next(header);
    fetch();
}

void TrackFile::fetch() {
    std::array<double, kTrackColumns> f{};
    m_hasNext = nextRecordLine(m_lines, f, m_problems);
    if (!m_hasNext) {
        m_lines.close();
        return;
    }
    m_next.t = f[0] / 1000;
    m_next.lane = trackLane(f[1]);
    m_next.y = f[3] + m_offset;
    m_next.line = m_lines.lineNumber();
}

bool readTrackRecord(TrackFile& file, TrackRecord& record) {
    if (!file.m_hasNext) return false;
    record = file.m_next;
    file.fetch();
    return true;
}

}  // namespace import
