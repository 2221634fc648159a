// SPDX-License-Identifier: MIT
// Nothing the user made is lost: an opening or an import that restarts Edie.txt first keeps
// the earlier log under a time-stamped name (or keeps appending when it cannot), a log name
// that is a link, a FIFO or a folder is never followed, and a refused list changes nothing.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::quoted;
using e2e::runScript;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

const std::string kHeader = " Lane         Speed         Density       Flow          X1\r\n";

// The kept copies "Edie YYYY-MM-DD HH-MM-SS.mmm.txt" in a folder, in name order.
std::vector<fs::path> keptLogs(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Edie ") && name.ends_with(".txt")) kept.push_back(entry.path());
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// A folder in which no name can be made or removed while its files stay writable: immutable
// for the superuser (whom permissions do not stop), read-only for anyone else.
class FrozenFolder {
public:
    explicit FrozenFolder(fs::path folder) : m_folder(std::move(folder)) {
        if (::geteuid() != 0) {
            fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
            m_frozen = true;
            return;
        }
        m_fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (m_fd < 0 || ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) != 0) return;
        flags |= FS_IMMUTABLE_FL;
        m_frozen = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~FrozenFolder() {
        if (::geteuid() != 0) {
            fs::permissions(m_folder, fs::perms::owner_all);
        } else if (m_fd >= 0) {
            int flags = 0;
            if (::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(m_fd);
        }
    }
    FrozenFolder(const FrozenFolder&) = delete;
    FrozenFolder& operator=(const FrozenFolder&) = delete;
    bool frozen() const { return m_frozen; }

private:
    fs::path m_folder;
    int m_fd = -1;
    bool m_frozen = false;
};

class NothingLostE2E : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override { testing_support::writeImageSet(dir.path(), 2, 300, 100, 500, 15); }
    fs::path list() const { return dir / "Open_all.txt"; }
    // Opens the set and measures a square: Edie.txt then holds more than its header.
    std::string measured() const {
        return "answer " + quoted(list()) + "\nmenu mnuSquare\ndrag pic(0) 20 10 200 80\n";
    }
};

// Opening the same list again, a single bitmap of the folder, and a restart in a folder that
// has a log already: each keeps the log it restarts, and the new log is the header alone.
TEST_F(NothingLostE2E, EveryRestartKeepsTheEarlierLogUnderATimeSortedName) {
    auto first = runScript(dir.path(), measured());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string log1 = readText(dir / "Edie.txt");
    ASSERT_GT(log1.size(), kHeader.size());

    auto run =
        runScript(dir.path(), measured() + "answer " + quoted(list()) + "\nmenu mnuOpen\n" +
                                  "answer " + quoted(dir / "lane2.bmp") + "\nmenu mnuOpen\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Start-up keeps the first session's log, the list opening the second's measurement, the
    // bitmap opening the list's bare header.
    const std::vector<fs::path> kept = keptLogs(dir.path());
    ASSERT_EQ(kept.size(), 3u) << run.err;
    EXPECT_EQ(readText(kept[0]), log1);
    EXPECT_EQ(readText(kept[1]), log1);
    EXPECT_EQ(readText(kept[2]), kHeader);
    EXPECT_EQ(readText(dir / "Edie.txt"), kHeader);
    for (const fs::path& k : kept) {
        EXPECT_NE(run.err.find("status: The earlier measurement log was kept as '" + k.string() +
                               "'; '" + (dir / "Edie.txt").string() + "' starts afresh."),
                  std::string::npos)
            << run.err;
        // "Edie 2026-12-22 09-41-07.123.txt"
        EXPECT_EQ(k.filename().string().size(),
                  std::string("Edie 2026-12-22 09-41-07.123.txt").size())
            << k;
    }
}

// A log that cannot be kept is not emptied: the new set's header and records are appended.
TEST_F(NothingLostE2E, WhenNoCopyCanBeMadeTheLogIsAppendedTo) {
    auto first = runScript(dir.path(), measured());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string log1 = readText(dir / "Edie.txt");
    FrozenFolder frozen(dir.path());
    if (!frozen.frozen()) GTEST_SKIP() << "this file system cannot freeze a folder";
    auto run =
        runScript(fs::temp_directory_path(),
                  "answer " + quoted(list()) + "\nmenu mnuSquare\ndrag pic(0) 20 10 200 80\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("status: The measurement log '" + (dir / "Edie.txt").string() +
                           "' was not started afresh (its earlier content could not be kept: "),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("the new measurements are appended to it."), std::string::npos)
        << run.err;
    const std::string log2 = readText(dir / "Edie.txt");
    ASSERT_TRUE(log2.starts_with(log1 + kHeader)) << log2;
    EXPECT_GT(log2.size(), log1.size() + kHeader.size());  // the new square's lines
    EXPECT_TRUE(keptLogs(dir.path()).empty());
}

// A linked Edie.txt becomes a file of its own; the file it pointed to is not touched.
TEST_F(NothingLostE2E, ALinkedLogIsReplacedNotFollowed) {
    writeText(dir / "results.txt", "hours of work\r\n");
    fs::create_symlink(dir / "results.txt", dir / "Edie.txt");
    auto run = runScript(dir.path(), measured());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readText(dir / "results.txt"), "hours of work\r\n");
    EXPECT_FALSE(fs::is_symlink(dir / "Edie.txt"));
    EXPECT_TRUE(readText(dir / "Edie.txt").starts_with(kHeader + "**NEW SQUARE:**\r\n"));
    EXPECT_NE(run.err.find("Edie.txt was a symbolic link"), std::string::npos) << run.err;
}

// A FIFO or a folder named Edie.txt is refused by name at every restart and append, and the
// session goes on without blocking.
TEST_F(NothingLostE2E, AFifoOrFolderNamedLikeTheLogIsRefusedWithoutBlocking) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        const fs::path log = dir / "Edie.txt";
        fs::remove_all(log);
        if (fifo) {
            ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
        } else {
            fs::create_directory(log);
        }
        auto run = runScript(dir.path(), measured() + "print measureCount\nprint ML\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("status: The measurement log cannot be written: " + log.string() +
                               (fifo ? " is a FIFO" : " is a folder") + ", not a regular file."),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out.back(), "2");
        EXPECT_EQ(fifo, fs::is_fifo(log));
        EXPECT_TRUE(keptLogs(dir.path()).empty());
    }
}

// A refused list moves neither the folder nor the file name: File/Save then writes the shown
// set into its own folder, and the log there keeps what it held.
TEST_F(NothingLostE2E, ARefusedListChangesNothing) {
    TempDir other;
    const std::vector<std::string> refused = {"0\n", "3\na.bmp\n", "2\na.bmp\nb.bmp\n500\n", "x\n"};
    for (const std::string& content : refused) {
        SCOPED_TRACE(content);
        writeText(other / "Open_all.txt", content);
        auto run = runScript(dir.path(), measured() + "answer " + quoted(other / "Open_all.txt") +
                                             "\nmenu mnuOpen\nprint currentDir\n"
                                             "print txtNfileName\ntype Text3 kept\nmenu mnuSave\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("not opened: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Nothing was changed."), std::string::npos) << run.err;
        EXPECT_EQ(run.out, (std::vector<std::string>{dir.path().string(), "Open_all.txt"}));
        EXPECT_TRUE(fs::exists(dir / "kept_Lane_1.bmp"));
        EXPECT_FALSE(fs::exists(other / "kept_Lane_1.bmp"));
        EXPECT_FALSE(fs::exists(other / "Edie.txt"));
        EXPECT_TRUE(readText(dir / "Edie.txt").starts_with(kHeader + "**NEW SQUARE:**\r\n"));
    }
}

}  // namespace

namespace {

// Every command that writes a file names it, a command that finds nothing to do says so, and a
// note lasts only until the next command: a command that says nothing clears it ("status:").
TEST_F(NothingLostE2E, CommandsSayWhatTheyWroteAndNotesEndWithTheirCause) {
    auto first = runScript(dir.path(), measured());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string log1 = readText(dir / "Edie.txt");
    const std::string script =
        measured() +
        "type txtQmax abc\ntype txtQmax 3500\n"
        "click Command1\ntype Text3 mine\nmenu mnuSave\n"
        "menu mnuToVector\nanswer 1\nmenu mnuTrajToTxt\n"
        "answer 2\nmenu mnuTrajToTxt\n"
        "menu mnuCopy2Clipboard\nmenu mnuCopyqktoClipboard\n"
        "menu mnuLine\ndrag pic(0) 265 30 290 45\nanswer 1\nmenu mnuTrajToTxt\n"
        "drag pic(0) 130 75 135 75\n"
        "type txtQmax 1\nmenu mnuSquare\ndrag pic(0) 20 10 200 80\n"
        "menu mnuHeadSpace\npress pic(0) 100 60\nrelease pic(0) 100 60\n";
    auto run = runScript(dir.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> notes;
    for (const std::string& line : testing_support::lines(run.err))
        if (line.starts_with("status:")) notes.push_back(line);
    const std::string D = dir.path().string();
    const std::string noColumns =
        "corners 1 and 2 span no columns, so no trajectory crosses the bottom edge of the box of "
        "corners 1 and 2 (row 80, columns 20 to 20) (after a Square, corner 2 is its lower left "
        "corner: draw the box as a Line from its upper left to its lower right corner)";
    const std::vector<std::string> expected = {
        "status:",  // the mode chosen says nothing: the note of the start-up goes
        "status: txtQmax: 'abc' is not a positive number; the q-k diagrams keep txtQmax = 3500.",
        "status:",  // the box holds a number again
        "status: Save Changes: wrote '" + D + "/1 Lane_save.bmp'.",
        "status:",
        "status: File/Save: wrote 2 lane images to '" + D +
            "' (mine_Lane_1.bmp to mine_Lane_2.bmp).",
        // Save Changes made the square's outline permanent, but marks are never read as
        // trajectories: the box's one vehicle is traced, and the square measures as before.
        "status: ToVector: wrote 1 trajectory to '" + D + "/traj.svg' and '" + D + "/traj1.svg'.",
        "status: traj2txt: " + noColumns + "; '" + D + "/traj.txt' holds no trajectory.",
        "status: traj2txt: " + noColumns + "; no file is written.",
        "status: Copy Traj to Clipboard: the lane image of image number 1, 300 x 100 pixels, is on "
        "the clipboard.",
        "status: Copy q-k to Clipboard: the q-k diagram of image number 1, 266 x 250 pixels, is on "
        "the clipboard.",
        "status:",
        "status: traj2txt: no trajectory crosses the bottom edge of the box of corners 1 and 2 "
        "(row "
        "45, columns 265 to 290); '" +
            D + "/traj.txt' holds no trajectory.",
        "status:",  // the press that starts the next line
        "status: Line: no trajectory crosses the line; nothing is measured.",
        "status:",
        "status: The measurement (k = 2.3 veh/km, q = 13.3 veh/h) lies outside the limits of the "
        "log "
        "(k -30 to 200 veh/km, q 0 to Qmax = 1 veh/h): shown, neither logged nor plotted.",
        "status:",
        "status: Click (h-s): wrote '" + D + "/out/out.txt' and '" + D +
            "/out/Spacing_lane_1.bmp'.",
    };
    ASSERT_GE(notes.size(), 1u);
    EXPECT_TRUE(notes[0].starts_with("status: The earlier measurement log was kept as"));
    EXPECT_EQ(std::vector<std::string>(notes.begin() + 1, notes.end()), expected) << run.err;
    for (const char* file : {"1 Lane_save.bmp", "mine_Lane_1.bmp", "mine_Lane_2.bmp", "traj.svg",
                             "traj1.svg", "traj.txt", "out/out.txt", "out/Spacing_lane_1.bmp"})
        EXPECT_TRUE(fs::exists(dir / file)) << file;
    const std::vector<fs::path> kept = keptLogs(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readText(kept[0]), log1);
}

}  // namespace
