// SPDX-License-Identifier: MIT
// `kymolane extract SET` on the sample set, and its NGSIM file imported back by the program.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace {

namespace fs = std::filesystem;
using e2e::quoted;
using testing_support::lines;
using testing_support::readText;
using testing_support::sampleSet;
using testing_support::TempDir;

struct CommandRun {
    int exitCode;
    std::string out, err;
};

// Runs through the shell with `args` pasted in as they stand, so callers quote their paths. Both
// output streams go to fixed names in `work`, so a second call with the same directory overwrites
// the first call's text.
CommandRun extractCommand(const fs::path& work, const std::string& args) {
    const std::string command = e2e::kymolanePath() + " extract " + args + " > \"" +
                                (work / "out.txt").string() + "\" 2> \"" +
                                (work / "err.txt").string() + "\"";
    const int status = std::system(command.c_str());
    // `std::system` returns a wait status, not the exit code, so it is unpacked first. A shell
    // that did not exit normally gives -1, which matches none of the codes the tests expect (0, 1,
    // 2).
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(work / "out.txt"),
            readText(work / "err.txt")};
}

TEST(ExtractCommand, WritesPathsPairsAndNgsimFilesAndTellsWhatItWrote) {
    TempDir work;
    // Nothing here creates `paths`, so the command has to make its own output directory.
    const CommandRun run = extractCommand(
        work.path(), quoted(sampleSet() / "Open_all.txt") + " --out " + quoted(work / "paths") +
                         " --score " + quoted(sampleSet() / "vehicles.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("kymolane extract:"), std::string::npos) << run.err;
    for (int lane = 1; lane <= 3; ++lane) {
        const std::string n = std::to_string(lane);
        EXPECT_NE(run.out.find("lane " + n + " (lane" + n + ".bmp): "), std::string::npos);
        EXPECT_NE(run.out.find("\"paths" + n + ".csv\""), std::string::npos) << run.out;
        const std::vector<std::string> csv =
            lines(readText(work / "paths" / ("paths" + n + ".csv")));
        // An assertion rather than an expectation, because `csv[0]` below must not be read from an
        // empty vector.
        ASSERT_GT(csv.size(), 1000u);
        EXPECT_EQ(csv[0], "vehicle,t_s,x_m,column,row");
        const std::vector<std::string> pairs =
            lines(readText(work / "paths" / ("pairs" + n + ".csv")));
        ASSERT_GT(pairs.size(), 10u);
        EXPECT_EQ(pairs[0], "leader,follower,tau_s,d_m,residual_m,from_s,to_s,points");
    }
    EXPECT_NE(run.out.find("  score: recall 224/224 = 100.00 %"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(work / "paths" / "paths_ngsim.txt"));
}

TEST(ExtractCommand, RefusesASetItCannotReadAndWritesNothing) {
    TempDir work;
    const CommandRun run = extractCommand(work.path(), quoted(work / "Open_all.txt"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("kymolane extract: cannot read "), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(work / "paths_ngsim.txt"));
    // No arguments at all exits with 2, distinct from the 1 of a set that cannot be read.
    EXPECT_EQ(extractCommand(work.path(), "").exitCode, 2);
}

// The lane images the program draws from an NGSIM file, as ink or not, pixel by pixel.
std::vector<QImage> importedLanes(const fs::path& work, const fs::path& ngsim) {
    // `cancel` starts the program without an image set. The file's answer is queued before the
    // menu command that asks for it.
    std::string script = "cancel\nanswer " + quoted(ngsim) + "\nmenu mnuFromNGSIM\n";
    for (int i = 0; i < 3; ++i)
        script += "save pic(" + std::to_string(i) + ") " +
                  quoted(work / ("lane" + std::to_string(i + 1) + ".png")) + "\n";
    const e2e::ScriptRun run = e2e::runScript(work, script);
    // The ASSERT macros return without a value, so a function that returns images can only use
    // EXPECT. If a picture was not saved, its QImage is null and `inkMet` gives 0 for it.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("status: From NGSIM: "), std::string::npos) << run.err;
    std::vector<QImage> out;
    for (int i = 0; i < 3; ++i)
        out.emplace_back(
            QString::fromStdString((work / ("lane" + std::to_string(i + 1) + ".png")).string()));
    return out;
}

// Whether image `a` has ink within a pixel of (x, y).
bool inkNear(const QImage& a, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx, v = y + dy;
            // The bounds come first because `pixel` is only valid inside the image: at corner (0,
            // 0) just 4 of the 9 neighbours are read. The mask drops alpha, so every colour but
            // pure white is ink.
            if (u >= 0 && v >= 0 && u < a.width() && v < a.height() &&
                (a.pixel(u, v) & 0xffffffu) != 0xffffffu)
                return true;
        }
    return false;
}

// The share of a's ink that b has within a pixel.
double inkMet(const QImage& a, const QImage& b) {
    long ink = 0, met = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & 0xffffffu) == 0xffffffu) continue;
            ++ink;
            met += inkNear(b, x, y);
        }
    // The floor keeps a blank or nearly blank image from dividing by zero or passing on a few
    // pixels. With 30000 ink pixels, 29500 met gives 0.983 and passes the 0.98 limit, while 20000
    // or fewer always give 0.
    return ink > 20000 ? double(met) / double(ink) : 0;
}

// The extracted set imports like the simulated one: the same lane images, up to a pixel
// where the import's sampling of every fifth record meets other records.
TEST(ExtractCommand, ItsNgsimFileImportsBackLikeTheSimulatedOne) {
    TempDir work;
    ASSERT_EQ(extractCommand(work.path(),
                             quoted(sampleSet() / "Open_all.txt") + " --out " + quoted(work.path()))
                  .exitCode,
              0);
    // Separate directories, since both imports save lane1.png to lane3.png under the same names.
    TempDir a, b;
    fs::copy_file(sampleSet() / "ngsim.txt", a / "ngsim.txt");
    fs::copy_file(work / "paths_ngsim.txt", b / "paths_ngsim.txt");
    const std::vector<QImage> simulated = importedLanes(a.path(), a / "ngsim.txt");
    const std::vector<QImage> extracted = importedLanes(b.path(), b / "paths_ngsim.txt");
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(simulated[i].size(), extracted[i].size());
        // Both directions are needed: this one drops when the extraction lost ink, the next when
        // it added some.
        EXPECT_GT(inkMet(simulated[i], extracted[i]), 0.98) << "lane " << i + 1;
        EXPECT_GT(inkMet(extracted[i], simulated[i]), 0.98) << "lane " << i + 1;
    }
}

}  // namespace
