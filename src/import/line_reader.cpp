// SPDX-License-Identifier: MIT
#include "import/line_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "basic/files.h"
#include "basic/messages.h"

namespace import {

// Cuts a regular file, or a text already in memory, into lines that are handed out as views
// without copying. Both sources share one window, m_begin to m_end over m_data, which next() eats
// from the front; for a file, fill() moves the unread tail to the start of the buffer and reads
// more behind it. open() or openText() comes first, then next() until it returns false, then
// readStatus() to tell the end from a read error. The limit is at least 16 bytes, so a byte-order
// mark always fits into the first read.
LineReader::LineReader(std::size_t bufferBytes) : m_limit(bufferBytes < 16 ? 16 : bufferBytes) {}

LineReader::~LineReader() {
    close();
}

// Closes the earlier source first, so one reader can be opened again and again; the buffer keeps
// its memory for the next file.
void LineReader::reset(const std::filesystem::path& name) {
    close();
    m_path = name;
    m_begin = m_end = 0;
    m_eof = m_cut = m_skipRest = false;
    m_lineNumber = 0;
    m_consumed = 0;
    m_fileSize = 0;
    m_readFailed = false;
}

void LineReader::skipByteOrderMark() {
    if (m_end - m_begin >= 3 && std::memcmp(m_data + m_begin, "\xEF\xBB\xBF", 3) == 0) {
        m_begin += 3;
        // Counted as consumed although no line contains it, so that bytesRead() can reach the
        // file's size.
        m_consumed += 3;
    }
}

basic::Status LineReader::open(const std::filesystem::path& file) {
    reset(file);
    // A device or a pipe may never end: only regular files are read.
    std::string why;
    m_file = basic::openRegularStream(file, why);
    if (!m_file)
        return basic::fileProblem(basic::ProblemKind::CannotRead, basic::quotedName(file), why);
    // Our own buffer is the only one: reads go straight into it.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    struct stat st {};
    // The size serves for progress only, so a failed fstat gives 0 and does not stop the reading.
    m_fileSize = ::fstat(::fileno(m_file), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    m_buffer.resize(m_limit);
    m_data = m_buffer.data();
    // fread returns fewer bytes than asked for only at the end or on an error, so this one fill
    // holds the whole mark if the file has one.
    if (fill()) skipByteOrderMark();
    return basic::Status::ok();
}

basic::Status LineReader::readStatus() const {
    if (!m_readFailed) return basic::Status::ok();
    return basic::fileProblem(basic::ProblemKind::ReadError, basic::quotedName(m_path));
}

void LineReader::openText(std::string_view text, const std::filesystem::path& name) {
    reset(name);
    m_inText = true;
    // An empty view may carry a null pointer; the literal gives next() a valid address to search
    // from.
    m_data = text.empty() ? "" : text.data();
    m_end = text.size();
    // With the end already marked, fill() returns at once and never touches the buffer, which has
    // no part in reading from memory.
    m_eof = true;
    m_fileSize = text.size();
    skipByteOrderMark();
}

// Can be called repeatedly. The counters and the read error stay as they are, so they can still be
// asked for afterwards.
void LineReader::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_inText = false;
}

bool LineReader::fill() {
    if (m_eof || !m_file) return false;
    if (m_begin > 0) {
        // This overwrites the bytes that earlier views point to, which is why a line is valid only
        // until the following call of next().
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_buffer.size()) return false;
    const std::size_t got = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
    m_end += got;
    // A short read still counts as success; the end or an error shows on the call that brings
    // nothing, so bytes read before an error are still handed out.
    if (got == 0) {
        m_eof = true;
        if (std::ferror(m_file)) m_readFailed = true;
        return false;
    }
    return true;
}

bool LineReader::next(std::string_view& line) {
    m_cut = false;
    for (;;) {
        const char* data = m_data;
        // A file's buffer never holds more than m_limit bytes; text in memory may.
        const std::size_t window = std::min(m_end - m_begin, m_limit);
        const auto* nl = static_cast<const char*>(std::memchr(data + m_begin, '\n', window));
        // Runs at the start of the call after a cut, so the cut line is returned before its rest
        // is read. The search takes in all the data at hand, as the length no longer matters.
        if (m_skipRest) {
            // Still inside a line that was cut: drop bytes up to its end.
            nl = static_cast<const char*>(std::memchr(data + m_begin, '\n', m_end - m_begin));
            if (!nl) {
                m_consumed += m_end - m_begin;
                m_begin = m_end;
                if (!fill()) return false;
                continue;
            }
            const std::size_t stop = static_cast<std::size_t>(nl - data) + 1;
            m_consumed += stop - m_begin;
            m_begin = stop;
            m_skipRest = false;
            continue;
        }
        if (nl) {
            std::size_t len = static_cast<std::size_t>(nl - data) - m_begin;
            line = std::string_view(data + m_begin, len);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            m_consumed += len + 1;
            m_begin += len + 1;
            ++m_lineNumber;
            return true;
        }
        // With a limit of 16, a line of 15 bytes has its LF as the 16th byte and was found above;
        // a line of 16 bytes shows no LF in the window and is cut.
        if (window == m_limit) {
            // A line as long as the buffer or longer: hand out what fits, pass over the rest.
            line = std::string_view(data + m_begin, m_limit);
            if (line.back() == '\r') line.remove_suffix(1);
            m_consumed += m_limit;
            m_begin += m_limit;
            m_cut = true;
            m_skipRest = true;
            ++m_lineNumber;
            return true;
        }
        if (!fill()) {
            // Nothing is left after the final LF, so a file that ends in a line end gives no extra
            // empty line.
            if (m_begin == m_end) return false;
            // The last line has no line end.
            line = std::string_view(data + m_begin, m_end - m_begin);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            m_consumed += m_end - m_begin;
            m_begin = m_end;
            ++m_lineNumber;
            return true;
        }
    }
}

}  // namespace import
