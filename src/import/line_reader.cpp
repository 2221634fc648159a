// SPDX-License-Identifier: MIT
#include "import/line_reader.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace import {

LineReader::LineReader(std::size_t bufferBytes) : m_buffer(bufferBytes < 16 ? 16 : bufferBytes) {}

LineReader::~LineReader() {
    close();
}

std::string LineReader::open(const std::filesystem::path& file) {
    close();
    m_path = file;
    m_begin = m_end = 0;
    m_eof = m_cut = m_skipRest = false;
    m_lineNumber = 0;
    m_consumed = 0;
    m_error.clear();
    const std::string cannot = "cannot read '" + file.string() + "': ";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return cannot + "no such file";
    if (std::filesystem::is_directory(file, ec)) return cannot + "it is a folder";
    // A device or a pipe may never end: only files are read.
    if (!std::filesystem::is_regular_file(file, ec)) return cannot + "not a regular file";
    m_file = std::fopen(file.c_str(), "rb");
    if (!m_file) return cannot + std::strerror(errno);
    // Our own buffer is the only one: reads go straight into it.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    const auto size = std::filesystem::file_size(file, ec);
    m_fileSize = ec ? 0 : size;
    if (fill() && m_end - m_begin >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0) {
        m_begin += 3;
        m_consumed += 3;
    }
    return {};
}

void LineReader::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

bool LineReader::fill() {
    if (m_eof || !m_file) return false;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_buffer.size()) return false;
    const std::size_t got = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
    m_end += got;
    if (got == 0) {
        m_eof = true;
        if (std::ferror(m_file)) m_error = "read error in '" + m_path.string() + "'";
        return false;
    }
    return true;
}

bool LineReader::next(std::string_view& line) {
    m_cut = false;
    for (;;) {
        char* data = m_buffer.data();
        auto* nl = static_cast<char*>(std::memchr(data + m_begin, '\n', m_end - m_begin));
        if (m_skipRest) {
            // Still inside a line that was cut: drop bytes up to its end.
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
        const bool full = m_begin == 0 && m_end == m_buffer.size();
        if (full) {
            // A line longer than the buffer: hand out what fits, pass over the rest.
            line = std::string_view(data, m_end);
            if (line.back() == '\r') line.remove_suffix(1);
            m_consumed += m_end;
            m_begin = m_end;
            m_cut = true;
            m_skipRest = true;
            ++m_lineNumber;
            return true;
        }
        if (!fill()) {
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
