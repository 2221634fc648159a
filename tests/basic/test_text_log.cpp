// SPDX-License-Identifier: MIT
#include "basic/text_log.h"

#include <unistd.h>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace basic {
namespace {

namespace fs = std::filesystem;

class TextLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kymo_text_log_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path m_dir;
};

TEST_F(TextLogTest, LinesReachTheDiskAsWritten) {
    const fs::path file = m_dir / "Edie.txt";
    std::ofstream(file) << "old contents\n";

    TextLog log;
    ASSERT_EQ(log.restart(file), "");
    EXPECT_TRUE(log.isOpen());
    EXPECT_EQ(log.path(), file);
    EXPECT_EQ(contents(file), "");
    EXPECT_EQ(log.write(" Lane\r\n"), "");
    EXPECT_EQ(contents(file), " Lane\r\n");
    EXPECT_EQ(log.write("**NEW SQUARE:**\r\n"), "");
    EXPECT_EQ(contents(file), " Lane\r\n**NEW SQUARE:**\r\n");

    ASSERT_EQ(log.restart(file), "");
    EXPECT_EQ(contents(file), "");

    log.close();
    log.close();
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(log.write("x"), "");
}

TEST_F(TextLogTest, MissingFolderIsReported) {
    const fs::path file = m_dir / "missing" / "Edie.txt";
    TextLog log;
    const std::string error = log.restart(file);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(ENOENT)), std::string::npos) << error;
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(log.write("x\r\n"), "");
}

TEST_F(TextLogTest, FailedWriteIsReported) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TextLog log;
    ASSERT_EQ(log.restart("/dev/full"), "");
    const std::string error = log.write("x\r\n");
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
}

}  // namespace
}  // namespace basic
