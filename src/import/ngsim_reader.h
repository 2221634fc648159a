// SPDX-License-Identifier: MIT
// Records of an NGSIM vehicle-trajectory file: one text line per vehicle and video frame,
// 18 numbers in imperial units (feet, feet per second, milliseconds). Lines that do not hold
// exactly 18 numbers are passed over and counted; blank lines are not records.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "import/line_reader.h"
#include "import/number_fields.h"
#include "import/problems.h"

namespace import {

inline constexpr std::size_t kNgsimColumns = 18;

struct NgsimRecord {
    std::array<double, kNgsimColumns> column{};  // columns 1..18 at indices 0..17
    long line = 0;                               // 1-based line of the file

    double vehicleId() const { return column[0]; }
    double globalTimeMs() const { return column[3]; }
    double localYFt() const { return column[5]; }
    double lengthFt() const { return column[8]; }
    double vehicleClass() const { return column[10]; }  // 3: truck
    double velocityFtS() const { return column[11]; }
    double laneId() const { return column[13]; }  // from 1
};

// One line as a record: Status::Numbers when it holds the 18 numbers.
FieldScan parseNgsimLine(std::string_view line, NgsimRecord& record);

// Streams the records of a file with one record of look-ahead, so `atEnd()` can say whether
// another record follows the one last read, as the drawing loop asks.
class NgsimReader {
public:
    // Lines of `lineLimit` bytes or more are cut and passed over (see LineReader).
    explicit NgsimReader(std::size_t lineLimit = LineReader::kBufferBytes) : m_lines(lineLimit) {}

    // The problem names the file and the reason.
    basic::Status open(const std::filesystem::path& file);
    // The records of `text`, as open() reads them from a file of that content (the text must
    // outlive the reading).
    void openText(std::string_view text, const std::filesystem::path& name);
    // The next record; false when no record is left.
    bool next(NgsimRecord& record);
    // True when no further record follows.
    bool atEnd() const { return !m_hasNext; }
    // Lines passed over so far.
    const Problems& problems() const { return m_problems; }
    basic::Status readStatus() const { return m_lines.readStatus(); }
    double fractionRead() const;
    long linesRead() const { return m_lines.lineNumber(); }

private:
    void fetch();

    LineReader m_lines;
    NgsimRecord m_next;
    bool m_hasNext = false;
    Problems m_problems;
};

}  // namespace import
