// SPDX-License-Identifier: MIT
// "From Orvex" on track folders that hold junk, after a session that has already written its
// results: junk track files are skipped and named while the good one is drawn; a parameters.txt
// that cannot be read stops the import before anything changes.
#include "badinput/bad_input.h"

namespace badinput {
namespace {

using testing_support::writeText;

// One damaged folder and what must be told about it. make runs on a folder that writeTrackFolder
// has just filled, so it only adds, replaces or removes a file. Both suites below use the type:
// one damages track files, the other parameters.txt.
struct Junk {
    const char* name;
    void (*make)(const fs::path& folder);
    // Fragments of one note rather than its whole text: a part that is awkward to predict, such as
    // the line number where garbage ends, is left out between two fragments.
    std::vector<std::string> note;  // {D} is the track folder; none: nothing to tell
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Junk.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Junk& j, std::ostream* os) {
    *os << j.name;
}

// The bytes are the same on every run, so a failure can be repeated. Since 131 is odd, any 256
// bytes in a row hold each byte value once, line feeds and NULs included. Seed 7 begins 7, 138,
// 13.
std::string garbage(std::size_t n, int seed) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>((i * 131 + seed) % 256);
    return s;
}

std::vector<Junk> junkTrackFiles() {
    // The 2 counts the good file and the one junk file that a case adds. A case that wrote two rw
    // files would need a different text.
    const std::string skipped = "Track folder '{D}': of 2 track files, 1 file skipped (";
    const std::string noRecord = " before a record at or after trackStart (0 s)";
    return {
        {"binary garbage",
         [](const fs::path& d) { writeText(d / "rw3.txt", garbage(5000, 7)); },
         {skipped + "rw3.txt: it ends at line ", noRecord, "lines skipped (rw3.txt line "}},
        {"NUL bytes",
         [](const fs::path& d) { writeText(d / "rw3.txt", std::string(3000, '\0')); },
         {skipped + "rw3.txt: it ends at line 1" + noRecord}},
        {"empty",
         [](const fs::path& d) { writeText(d / "rw4.txt", ""); },
         {skipped + "rw4.txt: it ends at line 0" + noRecord}},
        {"only a header",
         [](const fs::path& d) { writeText(d / "rw4.txt", "header"); },
         {skipped + "rw4.txt: it ends at line 1" + noRecord}},
        {"short records and words",
         [](const fs::path& d) { writeText(d / "rw5.txt", "header\n1 2 3\nabc def\n"); },
         // Read as a stream: the words are skipped, and the three numbers are no record.
         {skipped + "rw5.txt: it ends at line 3" + noRecord,
          "2 lines skipped (rw5.txt line 3: item 1 \"abc\" is not a number; rw5.txt line 2: the "
          "file ends inside a record: 3 numbers where a record has 4)"}},
        {"numbers too large",
         [](const fs::path& d) { writeText(d / "rw5.txt", "header\n1e400 0 0 5\n1 0 0 1e400\n"); },
         {skipped + "rw5.txt: it ends at line 3" + noRecord,
          "rw5.txt line 2: item 1 \"1e400\" is not a number",
          "rw5.txt line 3: item 4 \"1e400\" is not a number"}},
        // A record after a line too long to be one is still read: the file is drawn.
        {"a line of 2 MiB",
         [](const fs::path& d) {
             writeText(d / "rw7.txt", "header\n" + std::string(2 << 20, 'x') + "\n0 0 0 5\n");
         },
         {"Track folder '{D}': 1 line skipped (rw7.txt line 2: a line too long to be a record)."}},
        // Not a file, so not a track file: passed over like any name outside rw*.txt.
        {"a folder named rw2.txt",
         [](const fs::path& d) { fs::create_directory(d / "rw2.txt"); },
         {}},
    };
}

// The two suites need separate fixtures because GoogleTest runs each TEST_P of a fixture with all
// parameters instantiated for it. A shared one would send the parameters.txt cases through this
// test too.
class BadInputTrackFiles : public Session, public ::testing::WithParamInterface<Junk> {};

TEST_P(BadInputTrackFiles, AreSkippedAndNamedWhileTheGoodOneIsDrawn) {
    const Junk& junk = GetParam();
    const fs::path folder = writeTrackFolder(runFolder());
    // The damage comes after the good folder is written. The other way round there would be no
    // folder to write into yet.
    junk.make(folder);
    auto run = Session::run("answer " + token(folder / "parameters.txt") +
                            "\nmenu mnuFromOrvex\nprint ML\nprint Text1(0)\nsave pic(0) " +
                            token(runFolder() / "lane1.png") + "\n");
    ASSERT_TRUE(survived(run));
    if (junk.note.empty()) {
        // A case without fragments still checks something: no status line about the track folder
        // may appear at all.
        EXPECT_EQ(run.err.find("status: Track folder"), std::string::npos) << run.err;
    } else {
        std::vector<std::string> note;
        // The run folder is known only at run time, so the table holds {D} and the real path is
        // filled in here.
        for (const std::string& f : junk.note) note.push_back(fill(f, "{D}", folder.string()));
        EXPECT_TRUE(told(run, note));
    }
    // One entry for each print step, in script order. They differ from the 2 and 1 that the
    // refused imports below leave behind, which shows that this import went through.
    EXPECT_EQ(run.out, (std::vector<std::string>{"7", "6"}));
    // A lower bound instead of an exact count, so small changes in drawing do not break the test
    // while an empty picture still does.
    EXPECT_GT(inkPixels(runFolder() / "lane1.png"), 100) << "rw1.txt is drawn in lane image 1";
    EXPECT_TRUE(firstResultsKept());
}

INSTANTIATE_TEST_SUITE_P(Junk, BadInputTrackFiles, ::testing::ValuesIn(junkTrackFiles()),
                         [](const ::testing::TestParamInfo<Junk>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique within a suite, so two cases of one
                             // list must not share a name.
                             return testName(info.param.name);
                         });

std::vector<Junk> junkParameters() {
    // Opens the note for a file that does not yield four numbers. The last two cases do yield them
    // and fail on their values, so they spell out their own text.
    const std::string refused = "Track folder '{D}' not imported: '{D}/parameters.txt' ";
    const std::string holds =
        " of its four numbers (trackOffset, trackLength, trackStart, trackEnd).";
    const std::string notNumber =
        " is not a number (the file holds trackOffset, trackLength, "
        "trackStart, trackEnd).";
    return {
        {"missing",
         [](const fs::path& d) { fs::remove(d / "parameters.txt"); },
         {refused + "does not exist."}},
        {"a folder",
         [](const fs::path& d) {
             // The file has to go first, as a folder cannot be created under a name that a file
             // still holds.
             fs::remove(d / "parameters.txt");
             fs::create_directory(d / "parameters.txt");
         },
         {refused + "is a folder, not a file."}},
        {"empty",
         [](const fs::path& d) { writeText(d / "parameters.txt", ""); },
         {refused + "holds 0" + holds}},
        {"too few",
         [](const fs::path& d) { writeText(d / "parameters.txt", "0\n3000\n"); },
         {refused + "holds 2" + holds}},
        {"binary garbage",
         [](const fs::path& d) { writeText(d / "parameters.txt", garbage(2000, 3)); },
         {refused + "line 1: item 1 \"", notNumber}},
        {"words",
         [](const fs::path& d) { writeText(d / "parameters.txt", "a\nb\nc\nd\n"); },
         {refused + "line 1: item 1 \"a\"" + notNumber}},
        {"nan",
         [](const fs::path& d) { writeText(d / "parameters.txt", "nan\n3000\n0\n60\n"); },
         {refused + "line 1: item 1 \"nan\"" + notNumber}},
        {"end before start",
         [](const fs::path& d) { writeText(d / "parameters.txt", "0\n3000\n60\n0\n"); },
         {"Track folder '{D}' not imported: parameters.txt needs trackEnd after trackStart and a "
          "trackLength above 0 (it holds 0, 3000, 60, 0)."}},
        {"window too long",
         [](const fs::path& d) { writeText(d / "parameters.txt", "0\n3000\n0\n1e300\n"); },
         {"Track folder '{D}' not imported: a window of 1E+300 s makes lane images wider than "
          "20000 pixels."}},
    };
}

class BadInputTrackParameters : public Session, public ::testing::WithParamInterface<Junk> {};

TEST_P(BadInputTrackParameters, StopTheImportBeforeAnythingChanges) {
    const Junk& junk = GetParam();
    const fs::path folder = writeTrackFolder(runFolder());
    junk.make(folder);
    auto run = Session::run("answer " + token(folder / "parameters.txt") +
                            "\nmenu mnuFromOrvex\nprint ML\nprint Text1(0)\nprint Text4\n");
    ASSERT_TRUE(survived(run));
    std::vector<std::string> note;
    for (const std::string& f : junk.note) note.push_back(fill(f, "{D}", folder.string()));
    EXPECT_TRUE(told(run, note));
    // The values from before the import. Text4 is printed as well, so that a refusal coming after
    // part of the settings had been replaced would show up.
    EXPECT_EQ(run.out, (std::vector<std::string>{"2", "1", "500"}));
    EXPECT_TRUE(firstResultsKept());
}

INSTANTIATE_TEST_SUITE_P(Junk, BadInputTrackParameters, ::testing::ValuesIn(junkParameters()),
                         [](const ::testing::TestParamInfo<Junk>& info) {
                             return testName(info.param.name);
                         });

}  // namespace
}  // namespace badinput
