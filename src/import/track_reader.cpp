// SPDX-License-Identifier: MIT
#include "import/track_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "basic/files.h"
#include "basic/messages.h"
#include "basic/numtext.h"

namespace import {

namespace {

constexpr std::size_t kTrackColumns = 4;
constexpr int kLanes = 7;
// Four numbers: a larger file is not a parameters file.
constexpr std::size_t kMaxParametersBytes = std::size_t{1} << 20;

}  // namespace

basic::Expected<TrackParameters> parseTrackParameters(std::string_view text,
                                                      const std::string& file) {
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
        if (scan.status == FieldScan::Status::NotANumber)
            return basic::Problem{basic::ProblemKind::ParametersLineNotNumbers,
                                  {},
                                  basic::quotedName(file),
                                  describeProblem(scan, kTrackColumns),
                                  static_cast<double>(lineNumber)};
        for (std::size_t i = 0; i < scan.count; ++i) values[have + i] = items[i];
        have += scan.count;
    }
    if (have < values.size())
        return basic::Problem{basic::ProblemKind::ParametersTooFew,
                              {},
                              basic::quotedName(file),
                              {},
                              static_cast<double>(have)};
    return TrackParameters{values[0], values[1], values[2], values[3]};
}

basic::Expected<TrackParameters> readTrackParameters(const std::filesystem::path& file) {
    using basic::ProblemKind;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        const ProblemKind kind = !std::filesystem::exists(file, ec) ? ProblemKind::DoesNotExist
                                 : std::filesystem::is_directory(file, ec) ? ProblemKind::IsAFolder
                                                                           : ProblemKind::NotAFile;
        return basic::fileProblem(kind, basic::quotedName(file));
    }
    std::string why;
    const std::optional<std::string> text = basic::readRegularFile(file, kMaxParametersBytes, why);
    if (!text) return basic::fileProblem(ProblemKind::CannotRead, basic::quotedName(file), why);
    return parseTrackParameters(*text, file.string());
}

int trackLane(double laneField) {
    const double lane = basic::roundHalfEven(laneField) + 1;
    if (std::isnan(lane)) return 1;  // the readers give numbers only; NaN would convert to garbage
    return static_cast<int>(std::clamp(lane, 1.0, static_cast<double>(kLanes)));
}

basic::Status TrackFile::open(const std::filesystem::path& file, double trackOffset) {
    m_hasNext = false;
    m_items.clear();
    m_used = 0;
    basic::Status opened = m_lines.open(file);
    if (opened) start(trackOffset);
    return opened;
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
    m_items.clear();
    m_used = 0;
    std::string_view line;
    while (m_lines.next(line)) {
        std::string_view rest;
        if (firstItem(line, rest).empty()) continue;
        // Numbers after the header on its line are the first items of the records; a header
        // line of words is the header as a whole.
        if (scanNumberList(rest, m_items).status != FieldScan::Status::Numbers) m_items.clear();
        break;
    }
    fetch();
}

void TrackFile::fetch() {
    std::array<double, kTrackColumns> f{};
    std::size_t have = 0;
    long firstLine = 0;
    while (have < kTrackColumns) {
        if (m_used < m_items.size()) {
            if (have == 0) firstLine = m_lines.lineNumber();
            f[have++] = m_items[m_used++];
            continue;
        }
        std::string_view text;
        if (!m_lines.next(text)) break;
        if (m_lines.lineCut()) {
            m_problems.add(m_lines.lineNumber(), "a line too long to be a record");
            continue;
        }
        if (have == 0) {
            // The common layout, one record a line, straight into the record.
            const FieldScan scan = scanNumbers(text, f);
            if (scan.status == FieldScan::Status::Numbers) {
                have = kTrackColumns;
                firstLine = m_lines.lineNumber();
                break;
            }
            if (scan.status == FieldScan::Status::Blank) continue;
            if (scan.status == FieldScan::Status::NotANumber) {
                m_problems.add(m_lines.lineNumber(), describeProblem(scan, kTrackColumns));
                continue;
            }
        }
        // Any other layout: the line's numbers join the stream.
        m_used = 0;
        const FieldScan scan = scanNumberList(text, m_items);
        if (scan.status == FieldScan::Status::NotANumber) {
            m_items.clear();
            m_problems.add(m_lines.lineNumber(), describeProblem(scan, kTrackColumns));
        }
    }
    m_hasNext = have == kTrackColumns;
    if (!m_hasNext) {
        if (have > 0)
            m_problems.add(firstLine, "the file ends inside a record: " + std::to_string(have) +
                                          (have == 1 ? " number" : " numbers") +
                                          " where a record has 4");
        m_lines.close();
        return;
    }
    m_next.t = f[0] / 1000;
    m_next.lane = trackLane(f[1]);
    m_next.y = f[3] + m_offset;
    m_next.line = firstLine;
}

bool readTrackRecord(TrackFile& file, TrackRecord& record) {
    if (!file.m_hasNext) return false;
    record = file.m_next;
    file.fetch();
    return true;
}

}  // namespace import
