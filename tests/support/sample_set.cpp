// SPDX-License-Identifier: MIT
#include "support/sample_set.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "support/image_set_fixture.h"

namespace testing_support {

// Runs the generator on the first call and hands out the same folder afterwards; the facts and the
// copies both go through it. The static TempDir removes the folder when the program ends.
const std::filesystem::path& sampleSet() {
    static const std::unique_ptr<TempDir> folder = [] {
        auto dir = std::make_unique<TempDir>();
        const std::string command =
            std::string(KYMO_SAMPLEGEN_PATH) + " \"" + dir->path().string() + "\" > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return dir;
    }();
    return folder->path();
}

std::vector<double> sampleTruth(const std::string& key) {
    std::istringstream in(readText(sampleSet() / "truth.txt"));
    for (std::string line; std::getline(in, line);) {
        // The added space makes the whole key match, so "lane 1 tau" does not find a line for
        // "lane 1 tau_s".
        if (line.rfind(key + " ", 0) != 0) continue;
        std::istringstream values(line.substr(key.size()));
        std::vector<double> out;
        for (double v; values >> v;) out.push_back(v);
        return out;
    }
    ADD_FAILURE() << "no " << key << " in truth.txt";
    // Eight entries let a caller index the result after the failure is recorded.
    return std::vector<double>(8, 0);
}

void copySampleSet(const std::filesystem::path& folder) {
    // copy_file throws if the target file already exists.
    for (const char* name : {"Open_all.txt", "lane1.bmp", "lane2.bmp", "lane3.bmp"})
        std::filesystem::copy_file(sampleSet() / name, folder / name);
}

}  // namespace testing_support
