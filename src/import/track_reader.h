// SPDX-License-Identifier: MIT
// Orvex track files and their parameters.txt. A track file is one vehicle: a stream of items
// separated by blanks, tabs, commas or line ends, the first a header (a word or a number),
// then records of four numbers (time ms, lane from 0, not used, position ft), written one a
// line, two items a line, one item a line or any other way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "import/line_reader.h"
#include "import/number_fields.h"
#include "import/problems.h"

namespace import {

// parameters.txt: four numbers in order, separated by blanks, commas or line ends.
struct TrackParameters {
    double trackOffset = 0;  // feet added to every position
    double trackLength = 0;  // road length, feet
    double trackStart = 0;   // imported window, seconds
    double trackEnd = 0;
};

// The four values from the text of parameters.txt (`file` names it in the problem, which
// names the line too). Items after the fourth are ignored.
basic::Expected<TrackParameters> parseTrackParameters(std::string_view text,
                                                      const std::string& file);
basic::Expected<TrackParameters> readTrackParameters(const std::filesystem::path& file);

// One record converted: t in seconds, the lane + 1 limited to 1..7, y = position + offset.
struct TrackRecord {
    double t = 0;
    int lane = 1;
    double y = 0;
    long line = 0;
};

// The lane number of a record's lane field (counted from 0): rounded to a whole number,
// halves to even, plus 1, limited to 1..7.
int trackLane(double laneField);

// An open track file, read a record at a time with one record of look-ahead.
class TrackFile {
public:
    // Opens the file and passes over its header item (and the rest of the header's line when
    // that holds words).
    basic::Status open(const std::filesystem::path& file, double trackOffset);
    // The same for a file's content held in memory (which must outlive the reading).
    void openText(std::string_view text, const std::filesystem::path& name, double trackOffset);
    // True when no further record follows.
    bool atEnd() const { return !m_hasNext; }
    const Problems& problems() const { return m_problems; }
    long linesRead() const { return m_lines.lineNumber(); }
    basic::Status readStatus() const { return m_lines.readStatus(); }

private:
    friend bool readTrackRecord(TrackFile& file, TrackRecord& record);
    // Reads the next record of the stream into m_next, passing over blank lines and skipping
    // (and noting) lines that are not all numbers.
    void fetch();
    void start(double trackOffset);

    LineReader m_lines{1 << 16};
    std::vector<double> m_items;  // the numbers of the current line
    std::size_t m_used = 0;       // how many of them records have taken
    double m_offset = 0;
    TrackRecord m_next;
    bool m_hasNext = false;
    Problems m_problems;
};

// readTrackRecord: the next record of the open track file, converted; false when none is left.
bool readTrackRecord(TrackFile& file, TrackRecord& record);

}  // namespace import
