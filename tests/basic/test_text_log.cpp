// SPDX-License-Identifier: MIT
#include "basic/text_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace basic {
namespace {

namespace fs = std::filesystem;

// Exercises the log file and its timed copies against a real folder that is created before each
// test and removed after it. Files are read back through a separate stream while the log is still
// open, so the checks see what has really been handed to the system. Errors come back as text, and
// an empty string means success. Several tests plant files, links or a FIFO under the names the
// code will use, to show what it replaces and what it refuses.
class TextLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("kymo_text_log_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string contents(const fs::path& file) {
        // Binary mode keeps line ends as stored, so the checks can tell \r\n from \n.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path m_dir;
};

TEST_F(TextLogTest, LinesReachTheDiskAsWritten) {
    const fs::path file = m_dir / "Edie.txt";
    // The temporary stream closes at the end of the statement, so the old contents are on file
    // before the log starts.
    std::ofstream(file) << "old contents\n";

    TextLog log;
    ASSERT_EQ(log.startFresh(file, " Lane\r\n"), "");
    EXPECT_TRUE(log.isOpen());
    EXPECT_EQ(log.path(), file);
    EXPECT_EQ(contents(file), " Lane\r\n");
    EXPECT_EQ(log.write("**NEW SQUARE:**\r\n"), "");
    EXPECT_EQ(contents(file), " Lane\r\n**NEW SQUARE:**\r\n");
    EXPECT_FALSE(fs::exists(m_dir / ".Edie.txt.part"));

    // The log is still open here: appendTo has to work without a close first and keep the lines
    // already written.
    ASSERT_EQ(log.appendTo(file), "");
    EXPECT_EQ(log.write("x\r\n"), "");
    EXPECT_EQ(contents(file), " Lane\r\n**NEW SQUARE:**\r\nx\r\n");

    log.close();
    // A second close must do no harm.
    log.close();
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(log.write("x"), "");
}

TEST_F(TextLogTest, MissingFolderIsReported) {
    const fs::path file = m_dir / "missing" / "Edie.txt";
    TextLog log;
    const std::string error = log.startFresh(file, "x");
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(ENOENT)), std::string::npos) << error;
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(log.write("x\r\n"), "");
}

// A symbolic link is replaced by a file of its own; the file it points to stays as it was.
TEST_F(TextLogTest, StartingFreshReplacesALinkAndAppendingRefusesIt) {
    const fs::path target = m_dir / "elsewhere.txt";
    std::ofstream(target) << "precious\n";
    const fs::path file = m_dir / "Edie.txt";
    fs::create_symlink(target, file);
    TextLog log;
    const std::string error = log.appendTo(file);
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_FALSE(log.isOpen());
    ASSERT_EQ(log.startFresh(file, "head\r\n"), "");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(contents(file), "head\r\n");
    EXPECT_EQ(contents(target), "precious\n");
}

// Names that are no regular files are refused by name at once, without blocking.
TEST_F(TextLogTest, FifosDevicesAndFoldersAreRefusedByName) {
    const fs::path fifo = m_dir / "fifo.txt";
    // Opening a FIFO for writing normally waits until a reader appears, and there is none here, so
    // a plain open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(m_dir / "folder.txt");
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {fifo, "a FIFO"}, {m_dir / "folder.txt", "a folder"}, {"/dev/null", "a device"}};
    for (const auto& [file, phrase] : cases) {
        TextLog log;
        std::string error = log.startFresh(file, "x");
        EXPECT_NE(error.find(phrase), std::string::npos) << file << ": " << error;
        error = log.appendTo(file);
        EXPECT_NE(error.find(phrase), std::string::npos) << file << ": " << error;
        EXPECT_FALSE(log.isOpen());
        const KeptCopy copy = keepTimedCopy(file, std::chrono::system_clock::now());
        EXPECT_NE(copy.error.find(phrase), std::string::npos) << file << ": " << copy.error;
    }
}

// Copies sort by time in plain name order and never replace a file: a taken name moves the
// time on by a millisecond.
TEST_F(TextLogTest, KeptCopiesAreCompleteAndNeverReplaceAFile) {
    const fs::path file = m_dir / "Edie.txt";
    std::ofstream(file) << "first log\r\n";
    const auto when = std::chrono::sys_days{std::chrono::December / 22 / 2026} +
                      std::chrono::hours(9) + std::chrono::minutes(41) + std::chrono::seconds(7) +
                      std::chrono::milliseconds(123);
    // The time point is built from sys_days, which counts in UTC, and the name shows the same
    // 09-41-07, so names carry UTC and not local time.
    EXPECT_EQ(timedCopyName(file, when), "Edie 2026-12-22 09-41-07.123.txt");
    std::ofstream(m_dir / "Edie 2026-12-22 09-41-07.123.txt") << "someone else's\n";
    const KeptCopy copy = keepTimedCopy(file, when);
    ASSERT_EQ(copy.error, "");
    EXPECT_EQ(copy.path, m_dir / "Edie 2026-12-22 09-41-07.124.txt");
    EXPECT_EQ(contents(copy.path), "first log\r\n");
    EXPECT_EQ(contents(m_dir / "Edie 2026-12-22 09-41-07.123.txt"), "someone else's\n");
    EXPECT_EQ(contents(file), "first log\r\n");
    // Twenty hours later is 05-41-07 on the next day: the clock reading is smaller, and the name
    // sorts later only because the date comes first.
    EXPECT_LT(timedCopyName(file, when), timedCopyName(file, when + std::chrono::hours(20)));
    // Partial files end in .part, so this loop fails if one is left behind.
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
}

// A killed copy leaves its partial file behind; the next copy replaces it, even a symbolic
// link left under that name, so no partial file stays for good.
TEST_F(TextLogTest, AKeptCopyReplacesTheLeftoverOfAKilledOne) {
    const fs::path file = m_dir / "Edie.txt";
    std::ofstream(file) << "second log\r\n";
    std::ofstream(m_dir / "other.txt") << "not the log\n";
    // Opening this name for writing would follow the link and overwrite other.txt, so the link
    // itself has to go before the copy is written.
    fs::create_symlink(m_dir / "other.txt", m_dir / ".Edie.txt.kept.part");
    const KeptCopy copy = keepTimedCopy(file, std::chrono::system_clock::now());
    ASSERT_EQ(copy.error, "");
    EXPECT_EQ(contents(copy.path), "second log\r\n");
    EXPECT_EQ(contents(m_dir / "other.txt"), "not the log\n");
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
}

}  // namespace
}  // namespace basic
