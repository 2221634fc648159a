// SPDX-License-Identifier: MIT
// Broken lane images and image-set lists, opened after a session that has already written its
// results in another folder: each is refused with a note naming the file and the reason, the
// session goes on, and the earlier results stay.
#include <chrono>

#include "badinput/bad_input.h"

namespace badinput {
namespace {

using testing_support::writeText;

// One broken bitmap: the bytes to write in place of an image and the fragment its refusal must
// contain. Both bitmap tests below run over the same cases, once as a member of a list and once
// opened on its own.
struct BadBitmap {
    const char* name;
    // A std::string rather than a C string, because bitmap headers hold zero bytes that would end
    // a C string early.
    std::string bytes;
    const char* why;  // part of the note's reason
};

std::vector<BadBitmap> badBitmaps() {
    const std::string good = bmpBytes(300, 100);
    std::string garbage = good.substr(0, 2);
    // Keeps the two signature bytes and replaces the rest with a repeatable pattern. In the usual
    // BMP layout the width starts at byte 18, so it is made of 164, 201, 238 and 24, which is
    // 418302372 and far beyond 32767.
    for (std::size_t i = 2; i < good.size(); ++i) garbage += static_cast<char>(i * 37 % 251);
    std::string noPixelFormat = bmpClaiming(100, 100);
    // Both sides are 100, so the size limits are met and the refusal has to come from reading the
    // pixels.
    noPixelFormat[28] = 0;  // 0 bits a pixel
    return {
        {"cut in the pixels", good.substr(0, 1000), "the file is truncated (1000 bytes"},
        {"cut in the header", good.substr(0, 10), "the bitmap header is truncated"},
        {"empty", "", "Unsupported image format"},
        {"garbage after BM", garbage, "each side must be 1 to 32767"},
        {"no pixel format", noPixelFormat, "Unable to read image data"},
        {"text", "3\nlane1.bmp\n", "Unsupported image format"},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadBitmap. Without it a failure would show the parameter as raw bytes.
void PrintTo(const BadBitmap& b, std::ostream* os) {
    *os << b.name;
}

// Session is already a GoogleTest fixture, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadInputBitmaps : public Session, public ::testing::WithParamInterface<BadBitmap> {};

TEST_P(BadInputBitmaps, AsListMemberStopTheOpeningWithTheirNameAndReason) {
    const BadBitmap& bad = GetParam();
    writeText(second() / "lane2.bmp", bad.bytes);
    // The answer has to precede the menu command whose file dialog takes it. The drag and the
    // readout after the refusal show that the session still measures.
    auto run = Session::run("answer " + token(second() / "Open_all.txt") +
                            "\nmenu mnuOpen\n"
                            "drag pic(0) 30 10 200 80\nprint Text3\n");
    ASSERT_TRUE(survived(run));
    EXPECT_TRUE(told(
        run, {"Lane image 2 not loaded: cannot read '" + (second() / "lane2.bmp").string() + "': ",
              bad.why}));
    // Must be an ASSERT: with no output, run.out[0] below would be out of bounds.
    ASSERT_EQ(run.out.size(), 1u);
    // rfind with position 0 can match just at the start, so this is a prefix test; the speed
    // itself is not pinned.
    EXPECT_EQ(run.out[0].rfind("v = ", 0), 0u) << run.out[0];
    EXPECT_TRUE(firstResultsKept());
}

TEST_P(BadInputBitmaps, AsSingleBitmapLeaveTheShownPicture) {
    const BadBitmap& bad = GetParam();
    const fs::path file = second() / "single.bmp";
    writeText(file, bad.bytes);
    // The size is printed before and after the failed opening, so outputs 0 and 1 are compared
    // with 2 and 3, and output 4 is the readout of the drag. Adding a print shifts these indexes.
    auto run = Session::run("print pic(0).Width\nprint pic(0).Height\nanswer " + token(file) +
                            "\nmenu mnuOpen\nprint pic(0).Width\nprint pic(0).Height\n"
                            "drag pic(0) 30 10 200 80\nprint Text3\n");
    ASSERT_TRUE(survived(run));
    EXPECT_TRUE(told(run, {"cannot read '" + file.string() + "': ", bad.why}));
    ASSERT_EQ(run.out.size(), 5u);
    EXPECT_EQ(run.out[2], run.out[0]);
    EXPECT_EQ(run.out[3], run.out[1]);
    EXPECT_EQ(run.out[4].rfind("v = ", 0), 0u) << run.out[4];
    EXPECT_TRUE(firstResultsKept());
}

INSTANTIATE_TEST_SUITE_P(Broken, BadInputBitmaps, ::testing::ValuesIn(badBitmaps()),
                         [](const ::testing::TestParamInfo<BadBitmap>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them unique within the suite, so two cases must not have
                             // names that testName turns into the same text.
                             return testName(info.param.name);
                         });

class BadInputHugeBitmaps : public Session {};

// Headers that claim more pixels than a lane image may have are refused from the header alone:
// the run neither takes long nor grows (60000 x 60000 pixels would be 14 GB at 4 bytes each).
TEST_F(BadInputHugeBitmaps, AreRefusedBeforeAnyAllocation) {
    struct Huge {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // The first three break the limit on a side, the last the limit on the product: 30000 is a
    // legal side, but 30000 x 30000 is 900000000 pixels. An OS/2 header has 16-bit sides, where
    // 60000 read as signed would be -5536. The negative height marks top-down rows and is reported
    // without its sign.
    const Huge cases[] = {
        {"60000 x 60000", bmpClaiming(60000, 60000),
         "the bitmap is 60000 x 60000 pixels; each side must be 1 to 32767"},
        {"60000 x 60000, OS/2 header", os2BmpClaiming(60000, 60000),
         "the bitmap is 60000 x 60000 pixels; each side must be 1 to 32767"},
        {"60000 x 60000, rows top-down", bmpClaiming(60000, -60000),
         "the bitmap is 60000 x 60000 pixels; each side must be 1 to 32767"},
        {"30000 x 30000", bmpClaiming(30000, 30000),
         "the bitmap is 30000 x 30000 pixels, more than 400000000 pixels"},
    };
    for (const Huge& huge : cases) {
        SCOPED_TRACE(huge.name);
        writeText(second() / "lane2.bmp", huge.bytes);
        writeText(second() / "single.bmp", huge.bytes);
        const auto start = std::chrono::steady_clock::now();
        // One run opens the broken image both ways, first through the list and then alone, so the
        // time limit below covers both refusals.
        auto run =
            Session::run("answer " + token(second() / "Open_all.txt") + "\nmenu mnuOpen\nanswer " +
                         token(second() / "single.bmp") + "\nmenu mnuOpen\nprint ML\n");
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(survived(run));
        EXPECT_TRUE(told(run, {"Lane image 2 not loaded: cannot read '" +
                               (second() / "lane2.bmp").string() + "': " + huge.why}));
        EXPECT_TRUE(
            told(run, {"cannot read '" + (second() / "single.bmp").string() + "': " + huge.why}));
        EXPECT_LT(took, std::chrono::seconds(30));
        // 1 GiB lies well below what even the smallest case would need: 30000 x 30000 pixels at 4
        // bytes each are 3.6 GB.
        EXPECT_LT(largestChildBytes(), 1LL << 30);
        EXPECT_TRUE(firstResultsKept());
    }
}

struct BadList {
    const char* name;
    std::string list;
    // Placeholders are needed because the cases are built when the tests are registered, before a
    // fixture with its folders exists.
    std::vector<std::string> note;  // {L} is the list file, {F} its folder
};

void PrintTo(const BadList& b, std::ostream* os) {
    *os << b.name;
}

std::vector<BadList> badLists() {
    // Complete apart from its count: 21 names, a length and a duration follow, so one image over
    // the limit of 20 is the sole reason to refuse it.
    std::string many = "21\n";
    for (int i = 0; i < 21; ++i) many += "lane1.bmp\n";
    many += "500\n15\n";
    std::string binary;
    // As 131 is odd, any 256 bytes in a row hold every byte value once, zero and newline included.
    // The text starts with 7, 138, 13; the expected note therefore stops at the opening quote,
    // before the unreadable text.
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
    return {
        {"empty", "", {"List file '{L}' not opened: the list is empty."}},
        {"blank lines",
         "\n\n\n",
         {"List file '{L}' not opened: line 1: the number of lane images \"\" is not a number."}},
        {"binary", binary, {"List file '{L}' not opened: line 1: the number of lane images \""}},
        {"no lanes",
         "0\n500\n15\n",
         {"List file '{L}' not opened: line 1: the number of lane images must be a whole number "
          "from 1 up, not 0."}},
        {"more than 20",
         many,
         {"List file '{L}' not opened: line 1: 21 lane images are more than the 20 a set can "
          "hold."}},
        {"ends early",
         "3\nlane1.bmp\n",
         {"List file '{L}' not opened: line 3: the list ends after 1 of 3 image names."}},
        {"no duration",
         "1\nlane1.bmp\n500\n",
         {"List file '{L}' not opened: the list ends before the duration T."}},
        {"missing image",
         "2\nlane1.bmp\nnothere.bmp\n500\n15\n",
         {"Lane image 2 not loaded: cannot read '{F}/nothere.bmp': no such file"}},
        {"missing folder",
         "1\ngone/lane1.bmp\n500\n15\n",
         {"Lane image 1 not loaded: cannot read '{F}/gone/lane1.bmp': no such file"}},
        // The set opens; the scales keep the values they had.
        {"length not a number",
         "1\nlane1.bmp\nabc\n15\n",
         {"The length box L does not hold a number other than 0 (\"abc\"): the scales stay as "
          "they were."}},
        {"duration not a number",
         "1\nlane1.bmp\n500\nxyz\n",
         {"The duration box T does not hold a number other than 0 (\"xyz\"): the scales stay as "
          "they were."}},
        {"a folder named",
         "1\n.\n500\n15\n",
         {"Lane image 1 not loaded: cannot read '{F}/.'", "not a file"}},
    };
}

class BadInputLists : public Session, public ::testing::WithParamInterface<BadList> {};

TEST_P(BadInputLists, AreRefusedWithTheLineOrFileAndTheReason) {
    const BadList& c = GetParam();
    const fs::path list = second() / "Open_all.txt";
    writeText(list, c.list);
    auto run = Session::run("answer " + token(list) +
                            "\nmenu mnuOpen\ndrag pic(0) 30 10 200 80\nprint Text3\n");
    ASSERT_TRUE(survived(run));
    std::vector<std::string> note;
    // Fills in this run's paths, so '{F}/nothere.bmp' becomes the full path in the second folder.
    for (const std::string& f : c.note)
        note.push_back(fill(fill(f, "{L}", list.string()), "{F}", second().string()));
    EXPECT_TRUE(told(run, note));
    ASSERT_EQ(run.out.size(), 1u);
    // Holds for the lists with a bad length or duration too: their set opens, and the drag is
    // measured with the scales kept from the first set.
    EXPECT_EQ(run.out[0].rfind("v = ", 0), 0u) << run.out[0];
    EXPECT_TRUE(firstResultsKept());
}

INSTANTIATE_TEST_SUITE_P(Broken, BadInputLists, ::testing::ValuesIn(badLists()),
                         [](const ::testing::TestParamInfo<BadList>& info) {
                             return testName(info.param.name);
                         });

}  // namespace
}  // namespace badinput
