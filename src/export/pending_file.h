// SPDX-License-Identifier: MIT
// A file written under a temporary name beside its final one and renamed over it once it is
// complete, so that a failed or interrupted export never leaves a partial file under the name
// of a finished one.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace exporting {

class PendingFile {
public:
    // Creates the temporary file (the final name + ".part", in the same folder, binary: line
    // ends are written as given).
    explicit PendingFile(std::filesystem::path finalPath);
    // Removes the temporary file unless it was committed.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // False when the file could not be created; error() says why.
    bool isOpen() const { return m_out.is_open() && m_error.empty(); }
    std::ostream& out() { return m_out; }
    // Closes the file and gives it its final name, replacing an existing file. False when
    // writing or renaming failed; error() says why and nothing is left behind.
    bool commit();
    const std::string& error() const { return m_error; }
    const std::filesystem::path& path() const { return m_final; }

private:
    void discard();
    std::filesystem::path m_final;
    std::filesystem::path m_temp;
    std::ofstream m_out;
    std::string m_error;
    bool m_committed = false;
};

}  // namespace exporting
