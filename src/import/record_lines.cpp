// SPDX-License-Identifier: MIT
#include "import/record_lines.h"

#include "import/number_fields.h"

namespace import {

bool nextRecordLine(LineReader& lines, std::span<double> out, Problems& problems) {
    std::string_view line;
    while (lines.next(line)) {
        const FieldScan scan = scanNumbers(line, out);
        if (lines.lineCut()) {
            problems.add(lines.lineNumber(), "a line too long to be a record");
        } else if (scan.status == FieldScan::Status::Numbers) {
            return true;
        } else if (scan.status != FieldScan::Status::Blank) {
            problems.add(lines.lineNumber(), describeProblem(scan, out.size()));
        }
    }
    return false;
}

}  // namespace import
