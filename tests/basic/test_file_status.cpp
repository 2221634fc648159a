// SPDX-License-Identifier: MIT
// The file writers' problems as values: the kind says what failed, the text is the one the
// notes have always quoted.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "basic/messages.h"
#include "basic/pending_file.h"
#include "basic/text_log.h"

namespace basic {
namespace {

namespace fs = std::filesystem;

class FileStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests within one process reuse the name, which works because TearDown removes the
        // folder.
        m_dir = fs::temp_directory_path() / ("kymo_file_status_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(FileStatusTest, TextLogNamesWhatFailed) {
    TextLog log;
    // No file has been named yet, so the text is the general one. After the failed start below,
    // the same call names the file that could not be opened.
    Status s = log.append("x");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.problem().kind, ProblemKind::NotOpen);
    EXPECT_EQ(describe(s.problem()), "no file is open");

    // The folder "missing" is never created, so the open fails with ENOENT whatever rights the
    // user has.
    const fs::path missing = m_dir / "missing" / "Edie.txt";
    s = log.start(missing, "x");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.problem().kind, ProblemKind::CannotOpen);
    EXPECT_EQ(describe(s.problem()),
              "cannot open " + missing.string() + ": " + std::strerror(ENOENT));
    EXPECT_EQ(log.startFresh(missing, "x"), describe(s.problem())) << "the text form agrees";
    s = log.append("x");
    ASSERT_FALSE(s);
    EXPECT_EQ(describe(s.problem()), missing.string() + " is not open");

    // Opening a FIFO for writing normally blocks until a reader appears. The log must therefore
    // refuse it by its type, or this test would hang instead of failing.
    const fs::path fifo = m_dir / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Both calls are made, in this order, before the loop body first runs. The list keeps the two
    // results alive for the whole loop.
    for (const Status& refused : {log.start(fifo, "x"), log.openToAppend(fifo)}) {
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.problem().kind, ProblemKind::NotRegularFile);
        EXPECT_EQ(describe(refused.problem()), fifo.string() + " is a FIFO, not a regular file");
    }

    // The same log object is used after all those refusals, so a failed start must not leave it
    // unusable. openToAppend has to keep the two lines already there.
    const fs::path file = m_dir / "Edie.txt";
    EXPECT_TRUE(log.start(file, "head\n"));
    EXPECT_TRUE(log.append("line\n"));
    EXPECT_TRUE(log.openToAppend(file));
    EXPECT_TRUE(log.append("more\n"));
    // The log is still open at this point, so each append must have reached the file without
    // waiting for a close.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "head\nline\nmore\n");
}

TEST_F(FileStatusTest, PendingFileSaysWhyNothingWasWritten) {
    const fs::path inMissing = m_dir / "missing" / "out.txt";
    // The constructor does not throw when it cannot create its file. It keeps the problem, and
    // complete() later returns the same one.
    PendingFile orphan(inMissing);
    ASSERT_FALSE(orphan.status());
    EXPECT_EQ(orphan.status().problem().kind, ProblemKind::CannotCreate);
    EXPECT_EQ(describe(orphan.status().problem()), orphan.error());
    EXPECT_EQ(orphan.error(), "cannot create \"out.txt\" in \"" + inMissing.parent_path().string() +
                                  "\": " + std::strerror(ENOENT));
    const Status completed = orphan.complete();
    ASSERT_FALSE(completed);
    EXPECT_EQ(describe(completed.problem()), orphan.error());

    // A folder in the way of the final name.
    fs::create_directory(m_dir / "taken");
    // Writing to out() goes ahead although the name is taken by a folder. The test looks for the
    // failure on completion, and the folder must survive it.
    PendingFile blocked(m_dir / "taken");
    blocked.out() << "x";
    PendingFile* both[] = {&blocked};
    const Status together = PendingFile::completeTogether(both);
    ASSERT_FALSE(together);
    EXPECT_EQ(together.problem().kind, ProblemKind::CannotCreate);
    EXPECT_EQ(describe(together.problem()), blocked.error());
    EXPECT_TRUE(fs::is_directory(m_dir / "taken"));

    PendingFile good(m_dir / "good.txt");
    good.out() << "x";
    EXPECT_TRUE(good.complete());
    EXPECT_TRUE(good.status()) << "nothing failed";
    // Once committed it is no longer open: a second commit does nothing and says so.
    const Status again = good.complete();
    ASSERT_FALSE(again);
    EXPECT_EQ(again.problem().kind, ProblemKind::NotOpen);
    EXPECT_FALSE(good.commit());
    // The refused second commit is reported through the returned Status alone and leaves error()
    // empty, so an empty error() does not mean that the last call succeeded.
    EXPECT_EQ(good.error(), "") << "as before: error() names failures only";
}

}  // namespace
}  // namespace basic
