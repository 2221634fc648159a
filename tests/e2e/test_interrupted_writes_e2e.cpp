// SPDX-License-Identifier: MIT
// Sessions killed (SIGKILL) at random moments while they save: File/Save with its backup copy
// (the backup folder set by the script), Save Changes, the script's save and the ToVector
// pair. Every final name holds either the file of before the session or the complete new one;
// traj1.svg never belongs to another export than traj.svg; the next complete session leaves
// no partial file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>


#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::readText;

constexpr int kKills = 12;
constexpr int kSaveRounds = 20;

std::string token(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

// The files a session writes, as folder-relative names: "w/..." in the working folder,
// "b/..." in the backup folder.
const std::vector<std::string>& writtenFiles() {
    static const std::vector<std::string> names = {
        "w/run_Lane_1.bmp", "w/run_Lane_2.bmp", "w/1 Lane_save.bmp", "w/shown.bmp",
        "w/traj.svg",       "w/traj1.svg",      "b/run_Lane_1.bmp",  "b/run_Lane_2.bmp"};
    return names;
}

using Contents = std::map<std::string, std::optional<std::string>>;

class InterruptedWrites : public ::testing::Test {
protected:
    fs::path work() const { return m_dir.path() / "w"; }
    fs::path backup() const { return m_dir.path() / "b"; }
    fs::path resolve(const std::string& name) const { return m_dir.path() / name; }

    void SetUp() override {
        fs::create_directories(work());
        fs::create_directories(backup());
        testing_support::writeImageSet(work(), 2, 1600, 600, 500, 15);
    }

    // A session that opens the set with the backup folder set, draws the Line gesture at `row`
    // and, when `marked`, a Square made permanent; then saves everything `rounds` times.
    std::string script(int row, bool marked, int rounds) const {
        std::string s = "setting backupFolder " + token(backup()) + "\nanswer " +
                        token(work() / "Open_all.txt") +
                        "\nmenu mnuOpen\nmenu mnuLine\ndrag pic(0) 600 " + std::to_string(row) +
                        " 700 " + std::to_string(row + 2) + "\n";
        // ToVector's box (corners 1 and 3: columns 0 to 600 of the line's row) meets lane 1's
        // trajectory (row y at column 599 - y), so ToVector traces it; the square's box, which sets
        // the corners in the marked run, meets none (marks are never traced), so the exports change
        // between the two runs.
        if (marked) s += "menu mnuSquare\ndrag pic(0) 30 10 200 80\n";
        s += "click Command1\ntype Text3 run\n";
        // Every round writes the same files again.
        for (int i = 0; i < rounds; ++i)
            s +=
                "menu mnuToVector\nmenu mnuSave\nsave pic(0) " + token(work() / "shown.bmp") + "\n";
        return s;
    }

    Contents contents() const {
        Contents c;
        for (const std::string& name : writtenFiles()) {
            const fs::path p = resolve(name);
            c[name] = fs::exists(p) ? std::optional<std::string>(readText(p)) : std::nullopt;
        }
        return c;
    }

    void restore(const Contents& c) const {
        for (const auto& [name, bytes] : c) {
            fs::remove(resolve(name));
            if (bytes) testing_support::writeText(resolve(name), *bytes);
        }
    }

    // The names whose contents differ (the contents are far too large to print).
    static std::vector<std::string> differing(const Contents& a, const Contents& b) {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : a)
            if (bytes != b.at(name)) names.push_back(name);
        return names;
    }

    std::vector<fs::path> partialFiles() const {
        std::vector<fs::path> found;
        for (const fs::path& folder : {work(), backup()})
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().extension() == ".part") found.push_back(entry.path());
        return found;
    }

    // Runs the script and kills the program after `delay`; false when it had ended by then.
    bool runKilledAfter(const std::string& text, std::chrono::milliseconds delay) const {
        return e2e::runScriptKilledAfter(work(), m_dir.path() / "killed.kymo", text, delay);
    }

    testing_support::TempDir m_dir;
};

TEST_F(InterruptedWrites, LeaveEveryFileAsItWasOrComplete) {
    // The files before: one complete session.
    auto run = runScript(m_dir.path(), script(50, false, 1));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Contents before = contents();
    // The files meant: another complete session, from the same start.
    const auto started = std::chrono::steady_clock::now();
    run = runScript(m_dir.path(), script(40, true, kSaveRounds));
    const auto lasted = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Contents meant = contents();
    for (const std::string& name : writtenFiles()) {
        ASSERT_TRUE(before.at(name) && meant.at(name)) << name;
        if (name != "w/run_Lane_2.bmp" && name != "b/run_Lane_2.bmp") {
            ASSERT_TRUE(*before.at(name) != *meant.at(name)) << name << " must change";
        }
    }

    // One round writes what many do.
    restore(before);
    run = runScript(m_dir.path(), script(40, true, 1));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(differing(contents(), meant), std::vector<std::string>());

    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> moment(0, std::min<long>(lasted.count(), 3000));
    int killed = 0;
    for (int i = 0; i < kKills; ++i) {
        restore(before);
        const std::chrono::milliseconds delay(moment(random));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " ms");
        killed += runKilledAfter(script(40, true, kSaveRounds), delay);
        const Contents now = contents();
        for (const std::string& name : writtenFiles()) {
            const auto& bytes = now.at(name);
            if (name == "w/traj1.svg") {
                // The overlay may be missing between the renames of the pair, never mismatched.
                if (bytes) {
                    EXPECT_EQ(*bytes == *meant.at(name),
                              now.at("w/traj.svg") == meant.at("w/traj.svg"))
                        << "traj1.svg from another export than traj.svg";
                } else {
                    EXPECT_TRUE(now.at("w/traj.svg")) << "traj.svg and traj1.svg both missing";
                }
                if (!bytes) continue;
            }
            ASSERT_TRUE(bytes) << name << " is gone";
            EXPECT_TRUE(*bytes == *before.at(name) || *bytes == *meant.at(name))
                << name << " is neither the old nor the new file (" << bytes->size() << " bytes)";
        }
    }
    EXPECT_GT(killed, kKills / 2) << "most runs must be killed while they save";

    // A complete session replaces whatever partial files the kills left.
    run = runScript(m_dir.path(), script(40, true, 1));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(partialFiles(), std::vector<fs::path>());
    EXPECT_EQ(differing(contents(), meant), std::vector<std::string>());
}

}  // namespace
}  // namespace e2e
