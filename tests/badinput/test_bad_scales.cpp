// SPDX-License-Identifier: MIT
// Scales that are not positive numbers (a list whose L or T is 0, no number or negative), and
// no image set at all: every gesture, batch, readout and trace refuses with a note, nothing
// reaches the log or an export, and the wave speed keeps a number.
#include "badinput/bad_input.h"

namespace badinput {
namespace {

using testing_support::lines;
using testing_support::readText;
using testing_support::TempDir;

// Every gesture of every pointer mode, then the pointer readout.
const char kEveryGesture[] =
    "menu mnuSquare\ndrag pic(0) 30 10 200 80\n"
    "menu mnuTrapezoid\npress pic(0) 30 10\nmove pic(0) 60 80\nrelease pic(0) 60 80\n"
    "move pic(0) 200 80 none\npress pic(0) 200 80\nrelease pic(0) 200 80\n"
    "menu mnuLine\nmenu mnuPlot_eta_in_line_mode\ndrag pic(0) 10 50 290 52\n"
    "menu mnuFollowPlatoon\nrelease pic(0) 50 60\n"
    "menu mnuLoopDetector\nrelease pic(0) 50 60\n"
    "menu mnuEta\npress pic(0) 50 60\nrelease pic(0) 50 60\n"
    "menu mnuHeadSpace\npress pic(0) 50 60\nrelease pic(0) 50 60\n"
    "move pic(0) 47 33 none\n"
    "print Label4\nprint waveSpeed\nprint measureCount\n"
    "answer 1\nmenu mnuTrajToTxt\nmenu mnuToVector\nmenu mnuColorTrajectories\nmenu mnuCleanBMP\n";
// The commands that trace trajectories: each is refused with a note, and nothing is written.
const char* const kTracers[] = {"traj2txt", "ToVector", "Color Trajectories", "Clean BMP"};

void expectTracersRefused(const e2e::ScriptRun& run, const fs::path& dir, const std::string& why) {
    for (const char* command : kTracers)
        EXPECT_TRUE(told(run, {std::string(command) + ": " + why, "; nothing is done."}))
            << command;
    for (const char* file : {"traj.txt", "traj_k.txt", "traj.svg", "traj1.svg"})
        EXPECT_FALSE(fs::exists(dir / file)) << file;
}
// The releases among them (the trapezoid has two): each is refused with a note.
const int kReleases = 8;

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct BadScales {
    const char* name;
    const char* L;
    const char* T;
};

void PrintTo(const BadScales& c, std::ostream* os) {
    *os << c.name;
}

class BadInputScales : public ::testing::TestWithParam<BadScales> {
protected:
    TempDir dir;
};

TEST_P(BadInputScales, RefuseEveryMeasurement) {
    const BadScales& c = GetParam();
    testing_support::writeImageSet(dir.path(), 1, 300, 100, 500, 15);
    testing_support::writeText(dir / "Open_all.txt",
                               std::string("1\nlane1.bmp\n") + c.L + "\n" + c.T + "\n");
    const auto run =
        e2e::runScript(dir.path(), "answer " + token(dir / "Open_all.txt") + "\n" + kEveryGesture);
    ASSERT_TRUE(survived(run));
    ASSERT_EQ(run.out.size(), 3u) << run.err;
    EXPECT_EQ(run.out[0], "t, sec = -| x, m = -|xPix = 47|yPix = 33");
    EXPECT_EQ(run.out[1], "-19.7624") << "the wave speed is kept";
    EXPECT_EQ(run.out[2], "0");
    const std::string why = "The time and distance scales are not positive numbers (L = ";
    EXPECT_EQ(countOf(run.err, "see L and T): the gesture is ignored."), kReleases) << run.err;
    EXPECT_TRUE(told(run, {why, "see L and T): the gesture is ignored."}));
    EXPECT_TRUE(told(run, {why, "see L and T): the pointer has no time or distance."}));
    EXPECT_EQ(lines(readText(dir / "Edie.txt")).size(), 1u) << "the header alone";
    EXPECT_FALSE(fs::exists(dir / "out" / "out.txt"));
    expectTracersRefused(run, dir.path(), why);
}

INSTANTIATE_TEST_SUITE_P(
    FirstList, BadInputScales,
    ::testing::Values(BadScales{"length 0", "0", "2"}, BadScales{"length no number", "abc", "2"},
                      BadScales{"length negative", "-60", "2"}, BadScales{"duration 0", "60", "0"},
                      BadScales{"duration no number", "60", "abc"},
                      BadScales{"duration negative", "60", "-2"}),
    [](const ::testing::TestParamInfo<BadScales>& info) { return testName(info.param.name); });

// A line dragged while L is 0 leaves the wave speed a number, so once L is corrected a
// platoon click measures areas on the road.
TEST(BadInputScalesCorrected, LineBeforeCorrectingLLeavesNoWaveSpeedBehind) {
    TempDir dir;
    testing_support::writeImageSet(dir.path(), 1, 300, 100, 500, 15);
    testing_support::writeText(dir / "Open_all.txt", "1\nlane1.bmp\n0\n2\n");
    const auto run = e2e::runScript(dir.path(), "answer " + token(dir / "Open_all.txt") +
                                                    "\nmenu mnuLine\n"
                                                    "press pic(0) 10 50\nmove pic(0) 290 52\n"
                                                    "release pic(0) 290 52\nprint waveSpeed\n"
                                                    "type Text4 60\n"
                                                    "menu mnuFollowPlatoon\nrelease pic(0) 50 60\n"
                                                    "print waveSpeed\n");
    ASSERT_TRUE(survived(run));
    EXPECT_EQ(run.out, (std::vector<std::string>{"-19.7624", "-19.7624"})) << run.err;
    const std::string log = readText(dir / "Edie.txt");
    EXPECT_EQ(log.find("NaN"), std::string::npos) << log;
    for (const std::string& line : lines(log)) {
        std::istringstream items(line);
        std::vector<double> v;
        for (double x; items >> x;) v.push_back(x);
        if (v.size() < 5) continue;
        EXPECT_GE(v[4], 0) << line;
        EXPECT_LE(v[4], 60) << line;
    }
}

// The start-up dialog cancelled: no image set is open, and nothing is measured on the empty
// frame of lane image 0, nor is a log started in the working folder.
TEST(BadInputNoImageSet, RefusesEveryMeasurement) {
    TempDir dir;
    const auto run = e2e::runScript(dir.path(), std::string("cancel\n") + kEveryGesture);
    ASSERT_TRUE(survived(run));
    ASSERT_EQ(run.out.size(), 3u) << run.err;
    EXPECT_EQ(run.out[0], "t, sec = -| x, m = -|xPix = 47|yPix = 33");
    EXPECT_EQ(run.out[1], "-19.7624");
    EXPECT_EQ(run.out[2], "0");
    EXPECT_EQ(countOf(run.err, "status: No image set is open: the gesture is ignored."), kReleases)
        << run.err;
    EXPECT_TRUE(told(run, {"No image set is open: the pointer has no time or distance."}));
    EXPECT_FALSE(fs::exists(dir / "Edie.txt"));
    EXPECT_FALSE(fs::exists(dir / "out"));
    expectTracersRefused(run, dir.path(), "No image set is open");
}

}  // namespace
}  // namespace badinput
