// SPDX-License-Identifier: MIT
// Named files that are no files (a pipe, a device, a folder) or far too large, and scripts
// that cannot be read to their end: nothing blocks, nothing exhausts memory, each is refused
// by name, and a script that was not read to its end never ends with status 0.
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <thread>
#include <utility>

#include "badinput/bad_input.h"

namespace badinput {
namespace {

using testing_support::writeText;

// A named pipe nobody writes to: opening it for reading the ordinary way blocks for ever.
fs::path pipeAt(const fs::path& file) {
    fs::remove(file);
    if (::mkfifo(file.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << file;
    return file;
}

struct SpecialFile {
    const char* name;
    // Makes the file in the second folder; the steps that open it, and what must be told.
    std::function<std::string(const fs::path&)> make;
    std::vector<std::string> note;  // {F}: the second folder
};

void PrintTo(const SpecialFile& f, std::ostream* os) {
    *os << f.name;
}

std::string openList(const fs::path& folder) {
    return "answer " + token(folder / "Open_all.txt") + "\nmenu mnuOpen\n";
}

std::vector<SpecialFile> specialFiles() {
    const std::string list = "Cannot read the list file '{F}/Open_all.txt': ";
    return {
        {"list file a pipe",
         [](const fs::path& d) {
             pipeAt(d / "Open_all.txt");
             return openList(d);
         },
         {list + "it is a pipe, not a file."}},
        {"list file a device",
         [](const fs::path& d) {
             fs::remove(d / "Open_all.txt");
             fs::create_symlink("/dev/zero", d / "Open_all.txt");
             return openList(d);
         },
         {list + "it is a device, not a file."}},
        {"list file of 2 GiB",
         [](const fs::path& d) {
             fs::resize_file(d / "Open_all.txt", std::uintmax_t{2} << 30);  // sparse
             return openList(d);
         },
         {list + "it holds 2147483648 bytes, more than the 1 MiB such a file may hold."}},
        {"lane image a pipe",
         [](const fs::path& d) {
             pipeAt(d / "lane2.bmp");
             return openList(d);
         },
         {"Lane image 2 not loaded: cannot read '{F}/lane2.bmp': it is a pipe, not a file"}},
        {"single bitmap a device",
         [](const fs::path& d) {
             fs::create_symlink("/dev/zero", d / "zero.bmp");
             return "answer " + token(d / "zero.bmp") + "\nmenu mnuOpen\n";
         },
         {"cannot read '{F}/zero.bmp': it is a device, not a file"}},
        {"NGSIM file a pipe",
         [](const fs::path& d) {
             pipeAt(d / "a.txt");
             return "answer " + token(d / "a.txt") + "\nmenu mnuFromNGSIM\n";
         },
         {"NGSIM file '{F}/a.txt' not imported: cannot read '{F}/a.txt': it is a pipe, not a "
          "file."}},
        {"track parameters a pipe",
         [](const fs::path& d) {
             const fs::path folder = writeTrackFolder(d);
             pipeAt(folder / "parameters.txt");
             return "answer " + token(folder / "parameters.txt") + "\nmenu mnuFromOrvex\n";
         },
         {"not imported: '{F}/track files 5/parameters.txt' is not a regular file."}},
    };
}

class BadInputSpecialFiles : public Session, public ::testing::WithParamInterface<SpecialFile> {};

TEST_P(BadInputSpecialFiles, AreRefusedByNameWithoutBlocking) {
    const SpecialFile& f = GetParam();
    const std::string steps = f.make(second());
    auto run = Session::run(steps + "print ML\n");
    ASSERT_TRUE(survived(run));
    std::vector<std::string> note;
    for (const std::string& n : f.note) note.push_back(fill(n, "{F}", second().string()));
    EXPECT_TRUE(told(run, note));
    EXPECT_EQ(run.out.back(), "2") << "the first set stays open";
    EXPECT_TRUE(firstResultsKept());
}

INSTANTIATE_TEST_SUITE_P(NoFiles, BadInputSpecialFiles, ::testing::ValuesIn(specialFiles()),
                         [](const ::testing::TestParamInfo<SpecialFile>& info) {
                             return testName(info.param.name);
                         });

// Scripts that are no files or cannot be read to their end.
struct BadScript {
    const char* name;
    std::function<fs::path(const fs::path&)> make;
    const char* err;  // part of what stderr must hold
};

void PrintTo(const BadScript& s, std::ostream* os) {
    *os << s.name;
}

std::vector<BadScript> badScripts() {
    return {
        {"an endless line", [](const fs::path&) { return fs::path("/dev/zero"); },
         "script:1: the line is longer than 65536 bytes"},
        {"a long third line",
         [](const fs::path& d) {
             writeText(d / "s.kymo", "print ML\nprint ML\n" + std::string(70000, 'x') + "\n");
             return d / "s.kymo";
         },
         "script:3: the line is longer than 65536 bytes"},
        {"a folder", [](const fs::path& d) { return d; }, "\": it is a folder"},
        {"missing", [](const fs::path& d) { return d / "none.kymo"; }, "No such file"},
    };
}

class BadInputScripts : public ::testing::TestWithParam<BadScript> {
protected:
    testing_support::TempDir m_dir;
};

TEST_P(BadInputScripts, EndWithStatus2NamingTheLine) {
    const BadScript& s = GetParam();
    const auto run = e2e::runScriptFile(m_dir.path(), s.make(m_dir.path()), 20000);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(s.err), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Unreadable, BadInputScripts, ::testing::ValuesIn(badScripts()),
                         [](const ::testing::TestParamInfo<BadScript>& info) {
                             return testName(info.param.name);
                         });

// A named pipe is read as standard input is, to its end.
TEST(BadInputScriptPipe, IsReadToItsEnd) {
    testing_support::TempDir dir;
    const fs::path pipe = pipeAt(dir.path() / "s.kymo");
    std::thread writer([&] {
        std::ofstream out(pipe);
        out << "print ML\nprint NotLoadedYet\n";
    });
    const auto run = e2e::runScriptFile(dir.path(), pipe, 20000);
    writer.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, (std::vector<std::string>{"0", "1"}));
}

// Numbers that have no value of the kind asked for are refused with the reason, before any
// conversion.
TEST(BadInputScriptNumbers, OutOfRangeAreRefusedWithTheReason) {
    testing_support::TempDir dir;
    const std::string whole = " is out of range (whole numbers from -2147483648 to 2147483647)";
    const std::string seed = "the seed must be a whole number from 0 to 18446744073709551615";
    const std::pair<const char*, std::string> cases[] = {
        {"scroll HScroll3 2147483648", "the number \"2147483648\"" + whole},
        {"scroll VScroll4 -1e300", "the number \"-1e300\"" + whole},
        {"step 1e308 up", "the number \"1e308\"" + whole},
        {"step 1.5 up", "not a whole number \"1.5\""},
        {"seed 1e308", seed},
        {"seed 18446744073709551616", seed},
        {"seed -1", seed},
        {"seed 0.5", seed},
    };
    for (const auto& [line, why] : cases) {
        SCOPED_TRACE(line);
        const auto run = e2e::runScript(dir.path(), std::string(line) + "\nprint ML\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("script:1: " + why + "\n"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace badinput
