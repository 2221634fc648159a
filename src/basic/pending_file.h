// SPDX-License-Identifier: MIT
// How every file of the program is written: under a temporary name beside its final one,
// flushed to the disk, and renamed over the final name once complete. A failed or killed
// write leaves the final name as it was, never a partial file under it. The temporary name
// is the final one + ".part"; a leftover of an earlier interrupted write is replaced by the
// next write of the same file.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <span>
#include <string>

#include "basic/expected.h"

namespace basic {

class PendingFile {
public:
    // Creates the temporary file (binary: line ends are written as given).
    explicit PendingFile(std::filesystem::path finalPath);
    // Removes the temporary file unless it was committed.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // False when the file could not be created; error() says why.
    bool isOpen() const { return m_out.is_open() && m_error.empty(); }
    // Ok until something failed; then the problem (the first one met).
    Status status() const;
    std::ostream& out() { return m_out; }
    // Closes the file, flushes it to the disk and gives it its final name, replacing an
    // existing file. False when writing or renaming failed; error() says why and nothing is
    // left behind.
    Status complete();
    bool commit() { return bool(complete()); }
    // Commits files that belong together (a drawing and its overlay) so that no interruption
    // leaves an old one beside a new one: all are flushed to the disk first, then the existing
    // files of all but the first are removed, then each is renamed in order. An interruption
    // thus leaves the old set, a part of the new set, or the whole new set. False at the first
    // failure, with that file's error().
    static Status completeTogether(std::span<PendingFile* const> files);
    static bool commitTogether(std::span<PendingFile* const> files) {
        return bool(completeTogether(files));
    }
    // status() as a text, "" while ok.
    const std::string& error() const { return m_error; }
    // The system's reason alone ("Permission denied"), for messages that name the file
    // their own way.
    const std::string& reason() const { return m_reason; }
    const std::filesystem::path& path() const { return m_final; }

private:
    bool finish();  // closes and flushes the temporary file to the disk
    bool rename();
    void discard();
    void fail(ProblemKind kind, const std::string& reason);
    Status failed() const;  // the problem that stopped a commit
    std::filesystem::path m_final;
    std::filesystem::path m_temp;
    std::ofstream m_out;
    Problem m_problem;
    std::string m_error;
    std::string m_reason;
    bool m_committed = false;
};

}  // namespace basic
