// SPDX-License-Identifier: MIT
// Helpers of the bad-input suite: what a scripted run told the user, broken files to feed it,
// folders it cannot write, and the two-folder session in which earlier results must survive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace badinput {

namespace fs = std::filesystem;

// The run ended by itself (no crash, no time-out) with the exit status `code`.
::testing::AssertionResult survived(const e2e::ScriptRun& run, int code = 0);

// One note of the run (a "status: " or "message: " line on stderr) holds every fragment.
::testing::AssertionResult told(const e2e::ScriptRun& run,
                                const std::vector<std::string>& fragments);

// `text` with every "{T}" replaced by `value`.
std::string fill(std::string text, const std::string& key, const std::string& value);

// A test name made of a case's description: its letters and digits, words capitalised.
std::string testName(const std::string& description);

// A path as one script token.
std::string token(const fs::path& path);

// A 24-bit BMP file of a w x h lane picture, as bytes.
std::string bmpBytes(int w, int h);
// The 54-byte headers of a 24-bit BMP (BITMAPINFOHEADER) claiming w x h pixels, and 16 bytes.
std::string bmpClaiming(std::int32_t w, std::int32_t h);
// The same with the 12-byte OS/2 header, whose sides are 16-bit.
std::string os2BmpClaiming(std::uint16_t w, std::uint16_t h);

// The largest resident set of any child process that has ended so far, in bytes.
long long largestChildBytes();

// Makes files and folders impossible to create in `folder` while the object lives. Permission
// bits do that for every user but root (CI runs the tests as root), for whom a folder stands in
// the way of each file and a file in the way of each folder.
class Unwritable {
public:
    Unwritable(fs::path folder, std::vector<std::string> files, std::vector<std::string> folders);
    ~Unwritable();
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    // The reason the system gives for a file, or a folder, that cannot be made there.
    std::string fileReason() const;
    std::string folderReason() const;
    // How the measurement log's failure there ends: ": " and the reason, or the refusal of a
    // name that is not a regular file.
    std::string logReason() const;

private:
    fs::path m_folder;
    bool m_permissions;
};

// The reason text of an errno value.
std::string reason(int error);

// A few NGSIM records (18 columns): three vehicles in lanes 1 to 3.
void writeNgsimFile(const fs::path& file);

// The track folder "track files 5" under `base`, with parameters.txt (a 60 s window) and
// rw1.txt, one vehicle in lane 0 moving up the road; returns the folder.
fs::path writeTrackFolder(const fs::path& base);

// The number of pixels that are not white in a picture file.
int inkPixels(const fs::path& picture);

// A session that has already written results: a two-lane set in `first` opened, a Square
// measured (one record in first/Edie.txt) and File/Save run (first_Lane_1.bmp and
// first_Lane_2.bmp). The bad step follows; afterwards those files must be as they were.
class Session : public ::testing::Test {
protected:
    void SetUp() override;
    fs::path first() const { return m_dir.path() / "first"; }
    fs::path second() const { return m_dir.path() / "second"; }
    const fs::path& runFolder() const { return m_dir.path(); }
    // The script that writes the results above; the bad step is appended to it.
    static std::string prologue(const fs::path& folder);
    e2e::ScriptRun run(const std::string& badSteps);
    // The prologue's files are still there: its log lines first in first/Edie.txt (a log that
    // stays open may have grown) and both saved pictures unchanged.
    ::testing::AssertionResult firstResultsKept() const;

private:
    testing_support::TempDir m_dir;
};

}  // namespace badinput
