// SPDX-License-Identifier: MIT
// Streaming line reader for large text files: one fixed read buffer, lines handed out as
// views into it, so memory does not grow with the file and no stream object is made per line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "basic/expected.h"

namespace import {

class LineReader {
public:
    // 1 MiB: large enough that a read costs little per line, small enough to stay in cache.
    static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;

    // Lines of `bufferBytes` bytes or more are cut (see next()). The buffer is allocated when
    // a file is opened; text read from memory needs none.
    explicit LineReader(std::size_t bufferBytes = kBufferBytes);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens the file; the problem names it and the reason.
    basic::Status open(const std::filesystem::path& file);
    // Reads `text` as the content of a file named `name`, lines handed out as views into it:
    // the text must outlive the reading. The same lines as open() would give for a file of
    // that content.
    void openText(std::string_view text, const std::filesystem::path& name);
    void close();
    bool isOpen() const { return m_file != nullptr || m_inText; }

    // The next line without its line end (LF or CR LF; a UTF-8 byte-order mark before the
    // first line is dropped). False at the end of the file or after a read error. The view
    // stays valid until the next call. A line of as many bytes as the buffer or more (its CR
    // counted) is handed out cut to the buffer's length with `lineCut()` set; the rest of it
    // is passed over.
    bool next(std::string_view& line);

    long lineNumber() const { return m_lineNumber; }  // 1-based, of the line last handed out
    bool lineCut() const { return m_cut; }
    // Bytes consumed so far and the file's size at opening (for progress).
    std::uint64_t bytesRead() const { return m_consumed; }
    std::uint64_t fileSize() const { return m_fileSize; }
    // Ok, or the read error met on the way.
    basic::Status readStatus() const;
    const std::filesystem::path& path() const { return m_path; }

private:
    bool fill();  // false when nothing more could be read
    void reset(const std::filesystem::path& name);
    void skipByteOrderMark();

    std::FILE* m_file = nullptr;
    std::filesystem::path m_path;
    std::size_t m_limit;           // the longest line handed out whole is m_limit - 1 bytes
    std::vector<char> m_buffer;    // m_limit bytes while a file is open
    const char* m_data = nullptr;  // the buffer, or the text read from memory
    bool m_inText = false;
    std::size_t m_begin = 0;  // first unread byte in the buffer
    std::size_t m_end = 0;    // end of the data in the buffer
    bool m_eof = false;
    bool m_cut = false;
    bool m_skipRest = false;  // passing over the rest of a cut line
    long m_lineNumber = 0;
    std::uint64_t m_consumed = 0;
    std::uint64_t m_fileSize = 0;
    bool m_readFailed = false;
};

}  // namespace import
