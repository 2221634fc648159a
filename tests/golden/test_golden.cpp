// SPDX-License-Identifier: MIT
// One test per case folder under tests/golden: the case's session replayed by the real
// program must write exactly its expected bytes. Each case's ctest test runs this program
// filtered to its case. With KYMO_GOLDEN_UPDATE=1 in the environment
// each case instead rewrites its expectations from the replay.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "golden/golden_case.h"
#include "support/image_set_fixture.h"

namespace {

const std::filesystem::path kRoot = KYMO_GOLDEN_DIR;

bool updating() {
    const char* v = std::getenv("KYMO_GOLDEN_UPDATE");
    return v && std::string(v) == "1";
}

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, WritesItsExpectedBytes) {
    const std::filesystem::path folder = kRoot / GetParam();
    const golden::CaseSetup setup = golden::readCaseSetup(folder);
    testing_support::TempDir work;
    const golden::Outcome outcome = golden::runCase(folder, work.path());
    if (updating()) {
        ASSERT_EQ(outcome.exitCode, setup.exitCode) << outcome.err;
        golden::writeExpectations(folder, setup, outcome);
        std::cout << "updated " << folder.string() << "\n";
        return;
    }
    for (const std::string& problem : golden::compare(folder, setup, outcome))
        ADD_FAILURE() << problem;
}

// The folder as a C identifier, as CMake's MAKE_C_IDENTIFIER makes it when it registers the
// case's ctest test (tests/golden/CMakeLists.txt).
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) name = "_" + name;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenCase, ::testing::ValuesIn(golden::caseNames(kRoot)),
                         testName);

}  // namespace
