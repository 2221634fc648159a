// SPDX-License-Identifier: MIT
// Every file the program writes, aimed at a folder it cannot write (read-only) and at one that
// is not there (gone, or a file where the folder should be), after a session that has already
// written results elsewhere: each failed write is told with its path and the system's reason,
// the session goes on, and the earlier results stay.
#include <algorithm>
#include <cerrno>
#include <optional>
#include <tuple>

#include "badinput/bad_input.h"

namespace badinput {
namespace {

using testing_support::writeText;

const char kLine[] = "menu mnuLine\ndrag pic(0) 10 50 290 52\n";

struct Output {
    const char* name;
    std::string steps;                            // {F} is the folder written to
    std::vector<std::string> files, folders;      // what the steps create there
    std::vector<std::vector<std::string>> notes;  // {F}; {RF} and {RD}: why a file, a folder fails
};

void PrintTo(const Output& o, std::ostream* os) {
    *os << o.name;
}

std::vector<Output> outputs() {
    const std::vector<std::string> outFolderNote = {"The folder {F}/out cannot be created ({RD})"};
    return {
        {"Edie.txt",
         "menu mnuSquare\ndrag pic(0) 30 10 200 80\n",
         {"Edie.txt"},
         {},
         {{"The measurement log cannot be written: ", "{F}/Edie.txt", "{RL}"}}},
        {"File/Save",
         "type Text3 second\nmenu mnuSave\n",
         {"second_Lane_1.bmp", "second_Lane_2.bmp"},
         {},
         {{"File/Save: cannot write '{F}/second_Lane_1.bmp': ", "{RF}"},
          {"File/Save: cannot write '{F}/second_Lane_2.bmp': ", "{RF}"}}},
        {"Save Changes",
         "click Command1\n",
         {"1 Lane_save.bmp"},
         {},
         {{"Save Changes: cannot write '{F}/1 Lane_save.bmp': ", "{RF}"}}},
        // The exports and the eta analysis.
        {"ToVector",
         std::string(kLine) + "menu mnuToVector\n",
         {"traj.svg", "traj1.svg"},
         {},
         {{"ToVector: cannot create \"traj.svg\" in \"{F}\": {RF}"}}},
        {"traj2txt Mathematica",
         std::string(kLine) + "answer 1\nmenu mnuTrajToTxt\n",
         {"traj.txt"},
         {},
         {{"traj2txt: cannot create \"traj.txt\" in \"{F}\": {RF}"}}},
        {"traj2txt columns",
         std::string(kLine) + "answer 2\nmenu mnuTrajToTxt\n",
         {"traj_0.txt"},
         {},
         {{"traj2txt: cannot create \"traj_0.txt\" in \"{F}\": {RF}"}}},
        {"out folder of the spacings",
         "menu mnuHeadSpace\npress pic(0) 100 60\nrelease pic(0) 100 60\n",
         {},
         {"out"},
         {outFolderNote}},
        {"out folder of the eta series",
         std::string("menu mnuPlot_eta_in_line_mode\n") + kLine,
         {},
         {"out"},
         {outFolderNote}},
    };
}

// Where the writes go, and how the session gets there after the prologue.
enum class Place { ReadOnly, Gone, NotAFolder };

std::string placeName(Place p) {
    switch (p) {
        case Place::ReadOnly:
            return "ReadOnly";
        case Place::Gone:
            return "Gone";
        case Place::NotAFolder:
            return "NotAFolder";
    }
    return {};
}

class BadInputWrites : public Session,
                       public ::testing::WithParamInterface<std::tuple<Place, Output>> {
protected:
    // The folder written to, made unwritable or missing; the steps that move the session there.
    fs::path target(Place place) {
        switch (place) {
            case Place::ReadOnly:
                return second();
            case Place::Gone:
                return first() / "gone";
            case Place::NotAFolder:
                writeText(first() / "notes.txt", "a file where the folder should be\n");
                return first() / "notes.txt";
        }
        return {};
    }
    static std::string moveTo(Place place, const fs::path& folder) {
        // A list opened in the read-only folder; elsewhere a bitmap in a folder that is not
        // there, which leaves the pictures but makes that folder the current one.
        const fs::path chosen = folder / (place == Place::ReadOnly ? "Open_all.txt" : "lane1.bmp");
        return "answer " + token(chosen) + "\nmenu mnuOpen\n";
    }
};

TEST_P(BadInputWrites, AreToldWithThePathAndTheReasonAndEarlierResultsStay) {
    const auto& [place, output] = GetParam();
    const fs::path folder = target(place);
    std::optional<Unwritable> blocked;
    std::string fileWhy, folderWhy;
    if (place == Place::ReadOnly) {
        std::vector<std::string> files = output.files;
        files.push_back("Edie.txt");
        blocked.emplace(folder, files, output.folders);
        fileWhy = blocked->fileReason();
        folderWhy = blocked->folderReason();
    } else {
        fileWhy = folderWhy = reason(place == Place::Gone ? ENOENT : ENOTDIR);
    }
    const std::string logWhy = blocked ? blocked->logReason() : ": " + fileWhy;
    auto run = Session::run(moveTo(place, folder) + fill(output.steps, "{F}", folder.string()) +
                            "print ML\n");
    ASSERT_TRUE(survived(run));
    for (const auto& note : output.notes) {
        std::vector<std::string> fragments;
        for (const std::string& f : note)
            fragments.push_back(fill(
                fill(fill(fill(f, "{F}", folder.string()), "{RF}", fileWhy), "{RD}", folderWhy),
                "{RL}", logWhy));
        EXPECT_TRUE(told(run, fragments));
    }
    EXPECT_EQ(run.out.back(), "2");
    EXPECT_TRUE(firstResultsKept());
}

INSTANTIATE_TEST_SUITE_P(EveryFileWritten, BadInputWrites,
                         ::testing::Combine(::testing::Values(Place::ReadOnly, Place::Gone,
                                                              Place::NotAFolder),
                                            ::testing::ValuesIn(outputs())),
                         [](const ::testing::TestParamInfo<std::tuple<Place, Output>>& info) {
                             return placeName(std::get<0>(info.param)) +
                                    testName(std::get<1>(info.param).name);
                         });

class BadInputWritesInOut : public Session {};

// The out folder is there but takes no files: the spacing file, the spacing picture and the
// eta pictures are each told; the log gets the records all the same.
TEST_F(BadInputWritesInOut, EachFileIsTold) {
    const fs::path out = second() / "out";
    fs::create_directories(out);
    Unwritable blocked(out, {"out.txt", "Spacing_lane_1.bmp", "eta_1.bmp"}, {});
    auto run = Session::run("answer " + token(second() / "Open_all.txt") +
                            "\nmenu mnuOpen\n"
                            "menu mnuHeadSpace\npress pic(0) 100 60\nrelease pic(0) 100 60\n"
                            "menu mnuPlot_eta_in_line_mode\n" +
                            kLine + "print ML\n");
    ASSERT_TRUE(survived(run));
    EXPECT_TRUE(
        told(run, {"The spacing file " + (out / "out.txt").string() + " cannot be created (" +
                   blocked.fileReason() + "): its records go to the log only."}));
    for (const char* picture : {"Spacing_lane_1.bmp", "eta_1.bmp"})
        EXPECT_TRUE(told(
            run, {"The graph panel is not saved: cannot write '" + (out / picture).string() + "': ",
                  blocked.fileReason()}));
    const auto log = testing_support::lines(testing_support::readText(second() / "Edie.txt"));
    EXPECT_NE(std::find(log.begin(), log.end(), "**NEW LINE:**"), log.end());
    EXPECT_EQ(run.out.back(), "2");
    EXPECT_TRUE(firstResultsKept());
}

class BadInputWritesScript : public Session {};

// The script's own picture: a line that cannot be carried out ends the replay, naming it; what
// the session wrote before stays.
TEST_F(BadInputWritesScript, SaveNamesTheLineThePathAndTheReason) {
    Unwritable blocked(second(), {"shown.png"}, {});
    struct Case {
        fs::path file;
        std::string why;
    };
    const Case cases[] = {
        {second() / "shown.png", blocked.fileReason()},
        {first() / "gone" / "shown.png", reason(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto run = Session::run("save pic(0) " + token(c.file) + "\nprint ML\n");
        ASSERT_TRUE(survived(run, 2));
        EXPECT_NE(run.err.find("script:6: cannot write '" + c.file.string() + "': "),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        EXPECT_TRUE(firstResultsKept());
    }
}

class BadInputWritesImport : public Session {};

// "From NGSIM" restarts the log in the folder of its file: a folder that takes no log is told
// and the import goes on; a folder that is not there has no file, so nothing starts.
TEST_F(BadInputWritesImport, NgsimLogInAReadOnlyOrMissingFolder) {
    writeNgsimFile(second() / "a.txt");
    {
        Unwritable blocked(second(), {"Edie.txt"}, {});
        auto run =
            Session::run("answer " + token(second() / "a.txt") + "\nmenu mnuFromNGSIM\nprint ML\n");
        ASSERT_TRUE(survived(run));
        EXPECT_TRUE(told(run, {"The measurement log cannot be written: " +
                               (second() / "Edie.txt").string() + blocked.logReason()}));
        EXPECT_EQ(run.out.back(), "7");
        EXPECT_TRUE(firstResultsKept());
    }
    const fs::path gone = first() / "gone" / "a.txt";
    auto run = Session::run("answer " + token(gone) + "\nmenu mnuFromNGSIM\nprint ML\n");
    ASSERT_TRUE(survived(run));
    EXPECT_TRUE(told(run, {"NGSIM file '" + gone.string() + "' not imported: cannot read '" +
                           gone.string() + "': no such file"}));
    EXPECT_EQ(run.out.back(), "2");
    EXPECT_TRUE(firstResultsKept());
}

}  // namespace
}  // namespace badinput
