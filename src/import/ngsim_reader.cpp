// SPDX-License-Identifier: MIT
#include "import/ngsim_reader.h"

#include "import/record_lines.h"

namespace import {

// Keeps one parsed record ahead of the caller: open() and openText() clear the problems and fetch
// the first, and next() hands out the stored record before fetching another.
FieldScan parseNgsimLine(std::string_view line, NgsimRecord& record) {
    return scanNumbers(line, record.column);
}

basic::Status NgsimReader::open(const std::filesystem::path& file) {
    m_problems = Problems();
    m_hasNext = false;
    basic::Status opened = m_lines.open(file);
    // After a failed open there is no look-ahead, so next() returns false.
    if (opened) fetch();
    return opened;
}

void NgsimReader::openText(std::string_view text, const std::filesystem::path& name) {
    m_problems = Problems();
    m_hasNext = false;
    m_lines.openText(text, name);
    fetch();
}

bool NgsimReader::next(NgsimRecord& record) {
    if (!m_hasNext) return false;
    // Copied before fetch() overwrites m_next.
    record = m_next;
    fetch();
    return true;
}

void NgsimReader::fetch() {
    m_hasNext = nextRecordLine(m_lines, m_next.column, m_problems);
    if (m_hasNext) {
        m_next.line = m_lines.lineNumber();
    } else {
        m_lines.close();
    }
}

double NgsimReader::fractionRead() const {
    // An empty file counts as wholly read, which also avoids dividing by zero.
    if (m_lines.fileSize() == 0) return 1;
    return static_cast<double>(m_lines.bytesRead()) / static_cast<double>(m_lines.fileSize());
}

}  // namespace import
