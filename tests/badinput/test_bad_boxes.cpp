// SPDX-License-Identifier: MIT
// Text that is not a number in every box a command reads, and in the answers of the dialogs
// that ask for numbers, each with the commands that read it: every one is told, naming the box
// (or dialog) and its text, the session goes on, and the results written before stay.
#include <chrono>

#include "badinput/bad_input.h"

namespace badinput {
namespace {

// The texts tried in each box: letters, an empty box (as while the user types) and "nan",
// which number parsers of other languages take for a number.
const char* const kTexts[] = {"abc", "", "nan"};

// Scripts put unusable text into one box or dialog at a time, then check that the run ended by
// itself, that the expected note was told and that the earlier results still stand. Two tables
// drive most of it: cases() holds texts that are not numbers, hugeNumbers() holds numbers too
// large to honour, and each entry becomes a test of its own. The step and note strings of cases()
// carry the marks {T} and {A}, which stay in place until the test fills them in. A closing "print
// ML" shows that the session still answers.
struct Note {
    std::string text;       // {T} is the text tried
    bool whenEmpty = true;  // also told for an empty box
};

// The steps in before run once, while command runs again for each text in kTexts. A mode chosen in
// before therefore stays in force through all rounds, and command has to work when repeated in the
// same session.
struct Case {
    const char* name;
    const char* box;          // the box typed into; none for a dialog's answer
    std::string before;       // steps once, before the texts; {A} is the set's folder
    std::string command;      // the steps that read the box, after each text; {T} the text
    std::vector<Note> notes;  // told for each text
};

// GoogleTest finds this overload through the namespace of Case and prints the name for a failed
// parameter, instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Leaves {T} in the text for the test to fill. With "dx [m]", "Text1(3)", "platoon batch" and the
// text abc, the note reads: dx [m] (Text1(3)) holds "abc", which is not a number: no platoon batch
// is built.
std::string refusal(const char* label, const char* box, const char* what) {
    return std::string(label) + " (" + box + ") holds \"{T}\", which is not a number: no " + what +
           " is built.";
}
// The counterpart of refusal() for the commands that measure a tau series: clicks in the eta and
// h-s modes, and eta along a line.
std::string noTau(const char* label, const char* box) {
    return std::string(label) + " (" + box +
           ") holds \"{T}\", which is not a number: no tau "
           "series is measured.";
}
// The steppers change the number already in the box, so they need one to start from. The note
// names the box without its label.
std::string stepper(const char* box) {
    return std::string(box) + " does not hold a number (\"{T}\"): the stepper cannot change it.";
}

// Press and release at the same point make a click. The coordinates of these gestures stay inside
// the 300 x 100 lane pictures that Session writes.
const char kClick[] = "press pic(0) 50 60\nrelease pic(0) 50 60";
// Runs over most of the picture's width, from 10 to 290 of 300.
const char kLine[] = "drag pic(0) 10 50 290 52";
// The gesture has two parts: a drag from (30, 10) to (60, 80), then a move with no button down and
// a click at (200, 80).
const char kTrapezoid[] =
    "press pic(0) 30 10\nmove pic(0) 60 80\nrelease pic(0) 60 80\nmove pic(0) 200 80 none\n"
    "press pic(0) 200 80\nrelease pic(0) 200 80";
// Includes its own menu step, unlike the gestures above, so it can serve as a whole command.
const char kSquare[] = "menu mnuSquare\ndrag pic(0) 30 10 200 80";
// Here the command is not refused: the sweep goes on with 10 seconds in place of the text.
const char kSweepNote[] =
    "Text1(3): '{T}' is not a number of seconds; the sweep samples every "
    "10 seconds.";

// The notes show how differently the commands react. Some refuse the work, as a platoon batch does
// for a bad dx. Some keep the old setting, as q-k Size keeps 10. Some go on with a substitute, as
// Circle Diameter does with a radius of 0. One box can do both: a bad dt stops the loop-detector
// batch, but the platoon batch takes it as 0. So a box appears once for each command that reads
// it, with the note of that command.
std::vector<Case> cases() {
    // Draws a line in before, once, for the ToVector, traj2txt and Clean BMP entries.
    const std::string line = std::string("menu mnuLine\n") + kLine + "\n";
    return {
        {"length: scales",
         "Text4",
         "",
         kSquare,
         {{"The length box L does not hold a number other than 0 (\"{T}\"): the scales stay as "
           "they were."}}},
        {"duration: scales",
         "Text5(1)",
         "",
         "type Text4 400\ntype Text4 500",
         {{"The duration box T does not hold a number other than 0 (\"{T}\"): the scales stay "
           "as they were."}}},
        {"image number", "Text1(0)", "", "", {{"The image number \"{T}\" is not a number."}}},
        {"image number: stepper", "Text1(0)", "", "step 0 up", {{stepper("Text1(0)")}}},
        {"NGSIM start",
         "Text1(1)",
         "",
         "answer \"{A}/a.txt\"\nmenu mnuFromNGSIM",
         {{"not imported: the window start and end (Text1(1) \"{T}\", Text1(2) \"15\") must be "
           "minutes with the end after the start."}}},
        {"NGSIM start: stepper", "Text1(1)", "", "step 1 up", {{stepper("Text1(1)")}}},
        {"NGSIM end",
         "Text1(2)",
         "",
         "answer \"{A}/a.txt\"\nmenu mnuFromNGSIM",
         {{"not imported: the window start and end (Text1(1) \"0\", Text1(2) \"{T}\") must be "
           "minutes with the end after the start."}}},
        {"NGSIM end: stepper", "Text1(2)", "", "step 2 up", {{stepper("Text1(2)")}}},
        {"dx: platoon",
         "Text1(3)",
         "menu mnuFollowPlatoon",
         "release pic(0) 50 60",
         {{refusal("dx [m]", "Text1(3)", "platoon batch")}}},
        {"dx: loop detector",
         "Text1(3)",
         "menu mnuLoopDetector",
         "release pic(0) 50 60",
         {{refusal("dx [m]", "Text1(3)", "loop-detector batch")}}},
        {"dx: speeds along a line",
         "Text1(3)",
         "menu mnuPlot_speeds_in_line_mode\nmenu mnuLine",
         kLine,
         {{kSweepNote}}},
        {"dx: stepper", "Text1(3)", "", "step 3 up", {{stepper("Text1(3)")}}},
        {"dt: loop detector",
         "Text1(5)",
         "menu mnuLoopDetector",
         "release pic(0) 50 60",
         {{refusal("dt [sec]", "Text1(5)", "loop-detector batch")}}},
        {"dt: platoon",
         "Text1(5)",
         "menu mnuFollowPlatoon",
         "release pic(0) 50 60",
         {{"dt [sec] (Text1(5)) holds \"{T}\", which is not a number: the platoon batch takes "
           "its leading number, 0."}}},
        {"dt: stepper", "Text1(5)", "", "step 5 up", {{stepper("Text1(5)")}}},
        {"vehs in platoon: platoon",
         "Text1(6)",
         "menu mnuFollowPlatoon",
         "release pic(0) 50 60",
         {{refusal("vehs in platoon", "Text1(6)", "platoon batch")}}},
        {"vehs in platoon: stepper", "Text1(6)", "", "step 6 up", {{stepper("Text1(6)")}}},
        {"# of areas: platoon",
         "Text1(7)",
         "menu mnuFollowPlatoon",
         "release pic(0) 50 60",
         {{refusal("# of areas", "Text1(7)", "platoon batch")}}},
        {"# of areas: stepper", "Text1(7)", "", "step 7 up", {{stepper("Text1(7)")}}},
        // An empty axis box is quiet (the user is typing); the measurement still tells.
        {"Qmax: diagrams and Square",
         "txtQmax",
         "",
         kSquare,
         {{"txtQmax: '{T}' is not a positive number; the q-k diagrams keep txtQmax = 3500.", false},
          {"The flow limit Qmax is not a number: the measurement is shown but not logged or "
           "plotted."}}},
        {"Qmax: Trapezoid",
         "txtQmax",
         "menu mnuTrapezoid",
         kTrapezoid,
         {{"The flow limit Qmax is not a number: the measurement is shown but not logged or "
           "plotted."}}},
        {"Kjam: diagrams",
         "txtKj",
         "",
         kSquare,
         {{"txtKj: '{T}' is not a positive number; the q-k diagrams keep txtKj = 160.", false}}},
        {"q-k Size",
         nullptr,
         "",
         "answer \"{T}\"\nmenu mnuqkSize",
         {{"q-k Size: \"{T}\" is not a number from 1 to 100; the q-k diagrams keep size 10."}}},
        {"Circle Diameter",
         nullptr,
         "",
         "answer \"{T}\"\nmenu mnuCircleDiameter",
         {{"Circle Diameter: \"{T}\" is not a number; its leading number gives the circles a "
           "radius of 0."}}},
        // The boxes read by the eta analysis, the sweeps of the exports, and zoom.
        {"dt: eta click", "Text1(5)", "menu mnuEta", kClick, {{noTau("dt [sec]", "Text1(5)")}}},
        {"dt: h-s click",
         "Text1(5)",
         "menu mnuHeadSpace",
         kClick,
         {{noTau("dt [sec]", "Text1(5)")}}},
        {"dt: eta along a line",
         "Text1(5)",
         "menu mnuPlot_eta_in_line_mode\nmenu mnuLine",
         kLine,
         {{noTau("dt [sec]", "Text1(5)")}}},
        {"vehs in platoon: eta click",
         "Text1(6)",
         "menu mnuEta",
         kClick,
         {{noTau("vehs in platoon", "Text1(6)")}}},
        {"vehs in platoon: h-s click",
         "Text1(6)",
         "menu mnuHeadSpace",
         kClick,
         {{noTau("vehs in platoon", "Text1(6)")}}},
        {"# of areas: eta click",
         "Text1(7)",
         "menu mnuEta",
         kClick,
         {{noTau("# of areas", "Text1(7)")}}},
        {"# of areas: h-s click",
         "Text1(7)",
         "menu mnuHeadSpace",
         kClick,
         {{noTau("# of areas", "Text1(7)")}}},
        {"dx: ToVector", "Text1(3)", line, "menu mnuToVector", {{kSweepNote}}},
        {"dx: traj2txt", "Text1(3)", line, "answer 1\nmenu mnuTrajToTxt", {{kSweepNote}}},
        {"dx: Color Trajectories", "Text1(3)", "", "menu mnuColorTrajectories", {{kSweepNote}}},
        {"dx: Clean BMP", "Text1(3)", line, "menu mnuCleanBMP", {{kSweepNote}}},
        {"traj2txt",
         nullptr,
         line,
         "answer \"{T}\"\nmenu mnuTrajToTxt",
         {{"traj2txt: \"{T}\" is not a number (1 = Mathematica, 2 = Columns); nothing is "
           "exported."}}},
        {"zoom factor: Zoom",
         "Text2",
         "",
         "menu mnuZoom",
         {{"Zoom: the zoom factor \"{T}\" is not a positive number."}}},
        {"zoom factor: eta click on the zoom view",
         "Text2",
         "menu mnuZoom\nmenu mnuEta",
         "press pic(2) 60 60\nrelease pic(2) 60 60",
         {{noTau("The zoom factor", "Text2")}}},
    };
}

// Session gives each entry a temporary folder and a script run of its own, so one case cannot
// disturb another.
class BadInputBoxes : public Session, public ::testing::WithParamInterface<Case> {};

// All texts of an entry go through one script, so the program has to get over the first bad text
// to reach the second. The notes are looked up after the run has ended.
TEST_P(BadInputBoxes, AreToldWithTheBoxAndItsTextAndTheSessionGoesOn) {
    const Case& c = GetParam();
    // A well-formed file, so the import cases can fail only on their time window. The other cases
    // leave it alone.
    writeNgsimFile(first() / "a.txt");
    // The fill puts the set's folder in place of {A}; the added line end also covers an empty
    // before, as a blank line holds no tokens.
    std::string steps = fill(c.before, "{A}", first().string()) + "\n";
    for (const char* text : kTexts) {
        // The quotes make the empty text a token of its own. An entry without a box has {T} in its
        // command instead, as the answer to a dialog.
        if (c.box) steps += std::string("type ") + c.box + " \"" + text + "\"\n";
        // {T} is filled before {A}, so the folder's path is not searched for {T}.
        steps += fill(fill(c.command, "{T}", text), "{A}", first().string()) + "\n";
    }
    auto run = Session::run(steps + "print ML\n");
    ASSERT_TRUE(survived(run));
    for (const char* text : kTexts) {
        for (const Note& note : c.notes) {
            // *text is zero for the empty text, so a note with whenEmpty false is not asked for in
            // that round. The quiet axis boxes txtQmax and txtKj use this.
            if (note.whenEmpty || *text) {
                EXPECT_TRUE(told(run, {fill(note.text, "{T}", text)})) << "text: " << text;
            }
        }
    }
    // back() needs at least one line, so an empty output has to stop the test here.
    ASSERT_FALSE(run.out.empty());
    // The set has two lanes. This answer comes from the last step, so the script was carried
    // through to its end.
    EXPECT_EQ(run.out.back(), "2");
    EXPECT_TRUE(firstResultsKept());
}

INSTANTIATE_TEST_SUITE_P(EveryBoxACommandReads, BadInputBoxes, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Turns "dx: speeds along a line" into "DxSpeedsAlongALine"; two
                             // entries must not end up with the same name.
                             return testName(info.param.name);
                         });

// Cancelled number dialogs keep what they would have changed, and say so.
// Numbers no box can mean: every command that reads one still ends at once, refusing the number
// or bounding the work it asks for.
struct Huge {
    const char* name;
    // Without a box, nothing is typed: the number then stands in the answer step inside command.
    const char* box;  // none for a dialog's answer
    // Typed without quotes, so it has to be a single token.
    const char* text;
    // before runs ahead of the typing and command after it, each once. Unlike in Case, no marks
    // are filled in.
    std::string before, command;
    std::string note;  // empty: the work is bounded without a word
};

void PrintTo(const Huge& h, std::ostream* os) {
    *os << h.name;
}

// Two outcomes are listed. With an empty note the command bounds its work silently; otherwise it
// names the limit, such as 32767 where dt or dx counts pixels, 150 areas in a batch or 200
// measurements in a tau series. Some notes quote the typed text ("1e12") and others print the
// number read from it (1000000000000), so the expected texts hold both forms.
std::vector<Huge> hugeNumbers() {
    // No line end here, because the test adds one after command, where this text comes last.
    const std::string line = std::string("menu mnuLine\n") + kLine;
    return {
        {"vehs in platoon: eta click", "Text1(6)", "1e12", "menu mnuEta", kClick, ""},
        {"vehs in platoon: h-s click", "Text1(6)", "1e300", "menu mnuHeadSpace", kClick, ""},
        {"vehs in platoon: eta along a line", "Text1(6)", "1e12",
         "menu mnuPlot_eta_in_line_mode\nmenu mnuLine", kLine, ""},
        {"vehs in platoon: platoon", "Text1(6)", "1e12", "menu mnuFollowPlatoon",
         "release pic(0) 50 60", ""},
        {"dt: platoon", "Text1(5)", "1e200", "menu mnuFollowPlatoon", "release pic(0) 50 60",
         "dt [sec] (Text1(5)) holds \"1e200\"; it counts pixels here, at most 32767: no platoon "
         "batch is built."},
        {"dt: eta click", "Text1(5)", "1e300", "menu mnuEta", kClick, ""},
        {"dt: loop detector", "Text1(5)", "-1e300", "menu mnuLoopDetector", "release pic(0) 50 60",
         ""},
        {"dx: platoon", "Text1(3)", "1e300", "menu mnuFollowPlatoon", "release pic(0) 50 60",
         "dx [m] (Text1(3)) holds \"1e300\"; it counts pixels here, at most 32767: no platoon "
         "batch is built."},
        {"dx: loop detector", "Text1(3)", "1e300", "menu mnuLoopDetector", "release pic(0) 50 60",
         ""},
        {"dx: speeds along a line", "Text1(3)", "1e300",
         "menu mnuPlot_speeds_in_line_mode\nmenu mnuLine", kLine, ""},
        {"# of areas: platoon", "Text1(7)", "1e12", "menu mnuFollowPlatoon", "release pic(0) 50 60",
         "# of areas (Text1(7)) holds \"1e12\"; a batch takes a whole number of areas from 0 to "
         "150: no platoon batch is built."},
        {"# of areas: eta click", "Text1(7)", "1e12", "menu mnuEta", kClick,
         "# of areas (Text1(7)) asks for 1000000000000 measurements; a tau series holds 200, and "
         "measures those."},
        {"Circle Diameter", nullptr, "1e12", "check Check3",
         "answer 1e12\nmenu mnuCircleDiameter\n" + line,
         "Circle Diameter: 1000000000000 does not fit a radius of 0 to 32767 pixels; the circles "
         "get "
         "32767."},
        {"q-k Size", nullptr, "1e9", "", "answer 1e9\nmenu mnuqkSize",
         "q-k Size: \"1e9\" is not a number from 1 to 100; the q-k diagrams keep size 10."},
    };
}

// As with the boxes, each number gets a fresh Session, so a slow or failed one does not touch the
// next.
class BadInputHugeNumbers : public Session, public ::testing::WithParamInterface<Huge> {};

TEST_P(BadInputHugeNumbers, EndAtOnce) {
    const Huge& h = GetParam();
    // The mode is chosen before the number is typed, so the number is in the box when the command
    // reads it.
    std::string steps = h.before + "\n";
    if (h.box) steps += std::string("type ") + h.box + " " + h.text + "\n";
    // The clock covers the whole run, with the start of the program and the prologue, not just the
    // command under test.
    const auto start = std::chrono::steady_clock::now();
    auto run = Session::run(steps + h.command + "\nprint ML\n");
    // A loop that really took 1e12 steps would not end within this limit, so passing means that
    // the work was bounded or refused.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    ASSERT_TRUE(survived(run));
    // For a silent entry, the time limit, the exit status and the final answer are the whole
    // check.
    if (!h.note.empty()) {
        EXPECT_TRUE(told(run, {h.note}));
    }
    EXPECT_EQ(run.out.back(), "2");
    EXPECT_TRUE(firstResultsKept());
}

INSTANTIATE_TEST_SUITE_P(NoBoxCanMean, BadInputHugeNumbers, ::testing::ValuesIn(hugeNumbers()),
                         [](const ::testing::TestParamInfo<Huge>& info) {
                             return testName(info.param.name);
                         });

// Adds nothing to Session; it gives the test below a suite name of its own.
class BadInputZoomFactor : public Session {};

// Copy sets the factor to 1 before it zooms, so a box that holds no number does not stop it.
TEST_F(BadInputZoomFactor, CopyDoesNotReadIt) {
    auto run = Session::run("type Text2 abc\nmenu mnuCopy\nprint Text2\nprint ActivePic\n");
    ASSERT_TRUE(survived(run));
    // The 1 is the factor that Copy put in place of "abc", and the 2 is pic(2), the zoom view, now
    // active.
    EXPECT_EQ(run.out, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(firstResultsKept());
}

class BadInputDialogs : public Session {};

// A cancelled dialog has to be told like a bad answer, and the session goes on to the next
// command.
TEST_F(BadInputDialogs, CancelledNumberDialogsAreTold) {
    // "cancel" comes before the menu step whose dialog it answers, just as "answer" does. The line
    // is drawn before traj2txt, as in cases().
    auto run = Session::run("cancel\nmenu mnuqkSize\n" + std::string("menu mnuLine\n") + kLine +
                            "\ncancel\nmenu mnuTrajToTxt\nprint ML\n");
    ASSERT_TRUE(survived(run));
    // The size named is the 10 in force before the dialog, so the cancel changed nothing.
    EXPECT_TRUE(told(run, {"q-k Size: cancelled; the q-k diagrams keep size 10."}));
    EXPECT_TRUE(told(run, {"traj2txt: cancelled; nothing is exported."}));
    EXPECT_EQ(run.out.back(), "2");
    EXPECT_TRUE(firstResultsKept());
}

}  // namespace
}  // namespace badinput
