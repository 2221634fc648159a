// SPDX-License-Identifier: MIT
// A line-oriented text file kept open while the program runs (the measurement log): every
// line reaches the disk when written, so a killed process loses no line. Only regular files
// are opened: a FIFO, a device or a folder of the log's name is refused without blocking, and
// a symbolic link is never followed.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "basic/expected.h"

namespace basic {

// What a name stands for, without following a symbolic link.
struct FileKind {
    enum class Kind { Missing, Regular, Symlink, Folder, Fifo, Device, Socket, Other, Unknown };
    Kind kind = Kind::Missing;
    std::uintmax_t size = 0;  // bytes, for a regular file
    std::string error;        // why the name could not be examined (Unknown)
    Problem problem{};        // the same as a problem
};
FileKind fileKind(const std::filesystem::path& file);
// "a FIFO", "a folder", "a character device", ...: the kind as a phrase for messages.
std::string kindPhrase(const FileKind& kind);
// The problem of a name that is not a regular file: "Edie.txt is a FIFO, not a regular file".
Problem notRegularFile(const std::filesystem::path& file, const FileKind& kind);

class TextLog {
public:
    TextLog() = default;
    ~TextLog() { close(); }
    TextLog(const TextLog&) = delete;
    TextLog& operator=(const TextLog&) = delete;

    // Closes any open file and puts a new file holding `firstText` in place of `file`: written
    // beside it and renamed over it, so `file` is either as it was or the new file, and a
    // symbolic link of that name is replaced, not followed. Keeps the new file open. Refuses a
    // name that is a folder, FIFO, device or socket; the problem names the file and the reason.
    Status start(const std::filesystem::path& file, const std::string& firstText);
    // Closes any open file and opens the regular file `file` (made when missing) for appending,
    // without following a symbolic link or blocking on a FIFO.
    Status openToAppend(const std::filesystem::path& file);
    // Writes the text as it stands (the caller supplies the line end) and flushes it.
    Status append(const std::string& text);
    // The same three with the problem as its text, "" on success.
    std::string startFresh(const std::filesystem::path& file, const std::string& firstText);
    std::string appendTo(const std::filesystem::path& file);
    std::string write(const std::string& text);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    // The file last given to startFresh or appendTo, open or not.
    const std::filesystem::path& path() const { return m_path; }

private:
    // Takes the open descriptor as the log's stream (appending); it is closed on failure.
    Status adopt(int fd, const std::filesystem::path& file);

    std::FILE* m_file = nullptr;
    std::filesystem::path m_path;
};

// Keeps the content of the regular file `file` under a new name beside it, stem + " " + the
// UTC time `when` as "YYYY-MM-DD HH-MM-SS.mmm" + extension, so that the copies sort by time in
// plain name order. The copy is written beside its final name (as "." + name + ".kept.part",
// which replaces a leftover of a killed copy) and linked into place only when complete; an
// existing file is never replaced (a taken name moves the time on by 1 ms).
struct KeptCopy {
    std::filesystem::path path;  // the copy, when made
    std::string error;           // why no copy was made, empty on success
};
KeptCopy keepTimedCopy(const std::filesystem::path& file,
                       std::chrono::system_clock::time_point when);
// The name keepTimedCopy gives the copy of `file` at `when`.
std::string timedCopyName(const std::filesystem::path& file,
                          std::chrono::system_clock::time_point when);

}  // namespace basic
