// SPDX-License-Identifier: MIT
// A line-oriented text file kept open while the program runs (the measurement log): every
// line reaches the disk when written, so a killed process loses no line.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace basic {

class TextLog {
public:
    TextLog() = default;
    ~TextLog() { close(); }
    TextLog(const TextLog&) = delete;
    TextLog& operator=(const TextLog&) = delete;

    // Closes any open file, then empties (creates) the file and keeps it open. Returns an
    // error text naming the file and the reason, empty on success.
    std::string restart(const std::filesystem::path& file);
    // Writes the text as it stands (the caller supplies the line end) and flushes it.
    // Returns an error text, empty on success.
    std::string write(const std::string& text);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    // The file last given to restart, open or not.
    const std::filesystem::path& path() const { return m_path; }

private:
    std::FILE* m_file = nullptr;
    std::filesystem::path m_path;
};

}  // namespace basic
