// SPDX-License-Identifier: MIT
#include "import/record_lines.h"

#include "import/number_fields.h"

namespace import {

bool nextRecordLine(LineReader& lines, std::span<double> out, Problems& problems) {
    std::string_view line;
    while (lines.next(line)) {
        const FieldScan scan = scanNumbers(line, out);
        if (scan.status == FieldScan::Status::Numbers && !lines.lineCut()) return true;
        if (scan.status == FieldScan::Status::Blank && !lines.lineCut()) continue;
        if (!problems.showsNext()) {
            problems.addUnshown();  // a file of junk costs no message per line
        } else if (lines.lineCut()) {
            problems.add(lines.lineNumber(), "a line too long to be a record");
        } else {
            problems.add(lines.lineNumber(), describeProblem(scan, out.size()));
        }
    }
    return false;
}

}  // namespace import
