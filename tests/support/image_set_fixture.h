// SPDX-License-Identifier: MIT
// Small generated image sets on disk for tests: white BMPs with a few dark lines, and their
// list file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QImage>

namespace testing_support {

// A fresh empty folder under the system temp folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// A white w x h picture with a dark diagonal line per lane number (so lanes differ).
QImage laneImage(int w, int h, int lane);
// Writes lane1.bmp .. laneN.bmp of w x h pixels and Open_all.txt naming them with L and T.
void writeImageSet(const std::filesystem::path& folder, int lanes, int w, int h, double L, double T,
                   const std::string& lineEnd = "\n");
void writeText(const std::filesystem::path& file, const std::string& text);
std::string readText(const std::filesystem::path& file);
// The lines of a text, without their LF or CR LF ends.
std::vector<std::string> lines(const std::string& text);

}  // namespace testing_support
