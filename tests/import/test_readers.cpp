// SPDX-License-Identifier: MIT
// The record readers: number items of a line, streaming lines over refills, NGSIM records,
// track records and parameters.txt.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "basic/messages.h"
#include "import/line_reader.h"
#include "import/ngsim_reader.h"
#include "import/number_fields.h"
#include "import/track_reader.h"
#include "support/image_set_fixture.h"

namespace {

// A Status as the text the notes give it, "" when ok.
std::string textOf(const basic::Status& status) {
    // The problem is read only from a failed status, as a good one converts to true. Comparing
    // this text with "" makes a failed open print the reader's own message in the test output.
    return status ? std::string() : basic::describe(status.problem());
}

using import::FieldScan;
using Status = import::FieldScan::Status;
using testing_support::TempDir;
using testing_support::writeText;

// The output array has three slots, so three is the item count a line must have: fewer is TooFew,
// more is TooMany, and a line with no item at all is Blank.
TEST(NumberFields, ItemsOfALine) {
    struct Case {
        const char* line;
        Status status;
        std::size_t count;
        std::vector<double> values;  // the first `count` values
        const char* bad = "";
    };
    // A run of blanks, tabs and commas is one separator, so "1,,2 , 3" holds three items and no
    // empty one, and a CR at the end is passed over. A number must use up its whole item: "12abc"
    // and "1e" are refused, not read as 12 and 1. "inf", "nan" and "1e400", which is beyond the
    // range of a double, are refused as well.
    const Case cases[] = {
        {"1 2 3", Status::Numbers, 3, {1, 2, 3}},
        {"  1\t2 ,3  ", Status::Numbers, 3, {1, 2, 3}},
        {"1,2,3\r", Status::Numbers, 3, {1, 2, 3}},
        {"1,,2 , 3", Status::Numbers, 3, {1, 2, 3}},
        {"-.5 +5 5.", Status::Numbers, 3, {-0.5, 5, 5}},
        {"1e3 2.5E-1 1113433136100", Status::Numbers, 3, {1000, 0.25, 1113433136100}},
        {"", Status::Blank, 0, {}},
        {" \t\r", Status::Blank, 0, {}},
        {"1 2", Status::TooFew, 2, {1, 2}},
        {"1 2 3 4", Status::TooMany, 3, {1, 2, 3}},
        {"1 x 3", Status::NotANumber, 1, {1}, "x"},
        {"12abc 2 3", Status::NotANumber, 0, {}, "12abc"},
        {"1 2 inf", Status::NotANumber, 2, {1, 2}, "inf"},
        {"nan", Status::NotANumber, 0, {}, "nan"},
        {"-inf", Status::NotANumber, 0, {}, "-inf"},
        {"0x10", Status::NotANumber, 0, {}, "0x10"},
        {"1e", Status::NotANumber, 0, {}, "1e"},
        {"--1", Status::NotANumber, 0, {}, "--1"},
        {"+-1", Status::NotANumber, 0, {}, "+-1"},
        {".", Status::NotANumber, 0, {}, "."},
        {"1.2.3", Status::NotANumber, 0, {}, "1.2.3"},
        {"1e400", Status::NotANumber, 0, {}, "1e400"},
        {"1;2;3", Status::NotANumber, 0, {}, "1;2;3"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that numbers left by an earlier case cannot make a later one
        // pass.
        std::array<double, 3> out{};
        const FieldScan scan = import::scanNumbers(c.line, out);
        EXPECT_EQ(scan.status, c.status) << c.line;
        // When an item is bad, the count is that of the good numbers before it: "1 2 inf" gives 2.
        EXPECT_EQ(scan.count, c.count) << c.line;
        // Only the slots a case lists are compared; what the scan leaves in the slots after the
        // count is not laid down here.
        for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(out[i], c.values[i]) << c.line;
        EXPECT_EQ(std::string(scan.bad), c.bad) << c.line;
    }
}

TEST(NumberFields, ProblemsReadAsSentences) {
    std::array<double, 18> out{};
    EXPECT_EQ(import::describeProblem(import::scanNumbers("1 2", out), 18),
              "2 numbers where a record has 18");
    // The item number is the count of good numbers plus one: "1" was read, so the next item is
    // number 2. Its control character is shown as "?".
    EXPECT_EQ(import::describeProblem(import::scanNumbers("1 a\x01", out), 18),
              "item 2 \"a?\" is not a number");
    // With two slots the third item is already one too many, and the message gives no total.
    std::array<double, 2> two{};
    EXPECT_EQ(import::describeProblem(import::scanNumbers("1 2 3", two), 2),
              "more than 2 items where a record has 2");
}

// Lines across buffer refills, CR LF, a last line without its end, a byte-order mark, and a
// line longer than the buffer.
TEST(LineReader, StreamsLinesThroughASmallBuffer) {
    TempDir dir;
    const std::string longLine(40, 'x');
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows: joined to "first", the "f" would become part of the last escape.
    writeText(dir / "f.txt",
              "\xEF\xBB\xBF"
              "first\r\nsecond line\n\n" +
                  longLine + "\nafter long\r\nlast");
    import::LineReader reader(16);
    ASSERT_EQ(textOf(reader.open(dir / "f.txt")), "");
    std::vector<std::string> lines;
    std::vector<bool> cut;
    std::string_view line;
    // The view is copied into a string at once, since a later call may refill the buffer behind
    // it. The cut flag belongs to the line just returned, so it is asked for before the next call.
    while (reader.next(line)) {
        lines.emplace_back(line);
        cut.push_back(reader.lineCut());
    }
    // Of the 40 x's the first 16, a full buffer, are kept. The other 24 are dropped and do not
    // come back as a line of their own: "after long" is next.
    const std::vector<std::string> expected = {
        "first", "second line", "", longLine.substr(0, 16), "after long", "last"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(cut, (std::vector<bool>{false, false, false, true, false, false}));
    // The empty line and the cut line count as one each, so line numbers in messages match those
    // of a text editor.
    EXPECT_EQ(reader.lineNumber(), 6);
    EXPECT_EQ(reader.bytesRead(), reader.fileSize());
    EXPECT_EQ(textOf(reader.readStatus()), "");
}

// Random text of short and long lines, LF and CR LF, read through buffers of many sizes,
// gives the lines a plain split gives (cut to the buffer where they are as long as it).
TEST(LineReader, AgreesWithAPlainSplitOverRandomText) {
    TempDir dir;
    // The fixed seed gives the same texts each time the same build runs, so the round number in a
    // failure message leads back to its text.
    std::mt19937 gen(7);
    for (int round = 0; round < 20; ++round) {
        std::string text;
        const int lines = static_cast<int>(gen() % 30);
        for (int i = 0; i < lines; ++i) {
            // About one line in four may have up to 89 letters, enough to overflow the buffers of
            // 64 and less; the others have at most 19.
            const int length = static_cast<int>(gen() % (gen() % 4 == 0 ? 90 : 20));
            for (int c = 0; c < length; ++c) text += static_cast<char>('a' + gen() % 26);
            text += gen() % 3 == 0 ? "\r\n" : "\n";
        }
        if (gen() % 2) text += "tail";
        writeText(dir / "r.txt", text);
        std::vector<std::string> raw;  // with their CRs
        // A text that ends in a newline leaves the position at its size, so no empty last line is
        // added. Without a newline, npos as the length takes the rest of the text.
        for (std::size_t at = 0; at < text.size();) {
            std::size_t nl = text.find('\n', at);
            raw.push_back(text.substr(at, nl == std::string::npos ? nl : nl - at));
            at = nl == std::string::npos ? text.size() : nl + 1;
        }
        // Sizes such as 17 and 31 move the refills to other places in the same text. In the buffer
        // of 1000 nothing is cut, as the longest line is 89 letters and a CR.
        for (std::size_t buffer : {16, 17, 31, 64, 1000}) {
            import::LineReader reader(buffer);
            ASSERT_EQ(textOf(reader.open(dir / "r.txt")), "");
            std::vector<std::string> got;
            std::string_view line;
            while (reader.next(line)) got.emplace_back(line);
            std::vector<std::string> want = raw;
            for (std::string& w : want) {
                // With a buffer of 16, a line of 15 letters and a CR fits exactly and loses only
                // its CR, leaving 15 letters. One of 16 letters and a CR is cut to the 16 letters,
                // and the CR goes with the cut.
                if (w.size() >= buffer) w.resize(buffer);
                if (!w.empty() && w.back() == '\r') w.pop_back();
            }
            EXPECT_EQ(got, want) << "round " << round << ", buffer " << buffer;
            // The bytes of line ends and of cut-off parts are counted too, so the count reaches
            // the size of the text for every buffer.
            EXPECT_EQ(reader.bytesRead(), text.size());
        }
    }
}

TEST(LineReader, MissingFileAndEmptyFile) {
    TempDir dir;
    import::LineReader reader;
    EXPECT_NE(textOf(reader.open(dir / "none.txt")).find("no such file"), std::string::npos);
    EXPECT_NE(textOf(reader.open(dir.path())).find("folder"), std::string::npos);
    writeText(dir / "empty.txt", "");
    // The same reader is opened again after two failed opens, which must not stop it. An empty
    // file is no error: it opens, and the first read finds no line.
    ASSERT_EQ(textOf(reader.open(dir / "empty.txt")), "");
    std::string_view line;
    EXPECT_FALSE(reader.next(line));
}

// The line has the 18 items of a record and no line end, which the caller adds. std::to_string
// writes a lane of 2 as "2.000000", so the lane is read from a number with decimals.
std::string ngsimLine(int id, long long timeMs, double lane) {
    return std::to_string(id) + " 1 1 " + std::to_string(timeMs) +
           " 6.0 100.5 6451000 1873000 15.5 6 2 35.25 0 " + std::to_string(lane) + " 0 0 0 0";
}

TEST(NgsimReader, PassesOverLinesThatAreNoRecordsAndLooksAhead) {
    TempDir dir;
    writeText(dir / "n.txt", ngsimLine(1, 1000, 2) + "\r\n" +               // line 1
                                 "1 2 3\r\n" +                              // 2: short
                                 "\r\n" +                                   // 3: blank, no record
                                 ngsimLine(1, 1100, 2) + " 7\r\n" +         // 4: 19 items
                                 "1 2 x" + std::string(40, ' ') + "\r\n" +  // 5
                                 ngsimLine(2, 1200, 3));                    // 6, no line end
    import::NgsimReader reader;
    ASSERT_EQ(textOf(reader.open(dir / "n.txt")), "");
    import::NgsimRecord r;
    ASSERT_FALSE(reader.atEnd());
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.line, 1);
    EXPECT_EQ(r.vehicleId(), 1);
    EXPECT_EQ(r.globalTimeMs(), 1000);
    EXPECT_EQ(r.localYFt(), 100.5);
    EXPECT_EQ(r.lengthFt(), 15.5);
    EXPECT_EQ(r.vehicleClass(), 2);
    EXPECT_EQ(r.velocityFtS(), 35.25);
    EXPECT_EQ(r.laneId(), 2);
    ASSERT_FALSE(reader.atEnd());
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.line, 6);
    EXPECT_EQ(r.laneId(), 3);
    // The end is known right after the last record, before any read has failed, so a caller can
    // tell that the record it holds is the last.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.next(r));
    EXPECT_EQ(reader.problems().summary("line"),
              "3 lines skipped (line 2: 3 numbers where a record has 18; line 4: more than 18 "
              "items where a record has 18; line 5: item 3 \"x\" is not a number)");
}

TEST(TrackReader, LanesAreLimitedAndPositionsOffset) {
    // The result is the rounded lane plus 1, held within 1 to 7: 9 gives 10 and is cut to 7, -3
    // gives -2 and is raised to 1.
    EXPECT_EQ(import::trackLane(0), 1);
    EXPECT_EQ(import::trackLane(9), 7);
    EXPECT_EQ(import::trackLane(-3), 1);
    // Halves go to the even number, and the rounding comes before the 1 is added: 2.5 + 1 = 3.5
    // would round to 4.
    EXPECT_EQ(import::trackLane(2.5), 3);  // 2.5 rounds to 2
    EXPECT_EQ(import::trackLane(3.5), 5);

    TempDir dir;
    writeText(dir / "rw1.txt", "rw1 header, with a comma\n1500 2 0 100\njunk\n2500,0,0,-5\n");
    import::TrackFile file;
    // The 10 is an offset added to every position: 100 becomes 110 and -5 becomes 5. Times are in
    // milliseconds in the file and in seconds in the record.
    ASSERT_EQ(textOf(file.open(dir / "rw1.txt", 10)), "");
    import::TrackRecord r;
    ASSERT_TRUE(import::readTrackRecord(file, r));
    EXPECT_EQ(r.t, 1.5);
    EXPECT_EQ(r.lane, 3);
    EXPECT_EQ(r.y, 110);
    EXPECT_EQ(r.line, 2);
    EXPECT_FALSE(file.atEnd());
    ASSERT_TRUE(import::readTrackRecord(file, r));
    EXPECT_EQ(r.t, 2.5);
    EXPECT_EQ(r.lane, 1);
    EXPECT_EQ(r.y, 5);
    EXPECT_TRUE(file.atEnd());
    EXPECT_FALSE(import::readTrackRecord(file, r));
    // The header is not counted as a skipped line, although it holds no numbers.
    EXPECT_EQ(file.problems().summary("line"),
              "1 line skipped (line 3: item 1 \"junk\" is not a number)");
}

// A track file is a stream of items: the header first, then records of four numbers however
// the lines hold them.
TEST(TrackReader, RecordsAreReadAcrossLineEnds) {
    struct Case {
        const char* name;
        const char* text;
        const char* skipped;      // the problem summary
        std::vector<long> lines;  // the line each record starts on
    };
    const std::vector<Case> cases = {
        {"one record per line", "rw1\n1000 2 0 100\n2000 2 0 150\n", "", {2, 3}},
        {"two items per line", "rw1\n1000 2\n0 100\n2000 2\n0 150\n", "", {2, 4}},
        {"one item per line", "rw1\n1000\n2\n0\n100\n2000\n2\n0\n150\n", "", {2, 6}},
        {"mixed separators", "rw1\n1000,2\t0  100\n\n2000, 2 ,0,\n150\n", "", {2, 4}},
        {"CR LF", "rw1\r\n1000 2\r\n0 100\r\n2000 2 0 150\r\n", "", {2, 4}},
        {"a header that is a number", "17\n1000 2 0 100\n2000 2 0 150\n", "", {2, 3}},
        {"everything on one line", "17 1000 2 0 100 2000 2 0 150", "", {1, 1}},
        {"a header of words", "rw1 lane data, feet\n1000 2 0 100 2000 2 0 150\n", "", {2, 2}},
        {"a line of no numbers inside a record",
         "rw1\n1000 2\nsee below\n0 100\n2000 2 0 150\n",
         "1 line skipped (line 3: item 1 \"see\" is not a number)",
         {2, 5}},
        {"a record cut short at the end",
         "rw1\n1000 2 0 100\n2000 2 0 150\n3000 2\n",
         "1 line skipped (line 4: the file ends inside a record: 2 numbers where a record has 4)",
         {2, 3}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(dir / "rw1.txt", c.text);
        import::TrackFile file;
        ASSERT_EQ(textOf(file.open(dir / "rw1.txt", 10)), "");
        std::vector<import::TrackRecord> records;
        for (import::TrackRecord r; import::readTrackRecord(file, r);) records.push_back(r);
        // An ASSERT, because the checks below index both records. The incomplete third record of
        // the last case must not be delivered.
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].t, 1);
        EXPECT_EQ(records[0].lane, 3);
        EXPECT_EQ(records[0].y, 110);
        EXPECT_EQ(records[1].t, 2);
        EXPECT_EQ(records[1].y, 160);
        EXPECT_EQ((std::vector<long>{records[0].line, records[1].line}), c.lines);
        EXPECT_EQ(file.problems().summary("line"), c.skipped);
    }
}

TEST(TrackParameters, FourItemsOverAnyLines) {
    struct Case {
        const char* text;
        std::array<double, 4> values;
        const char* error;  // a part of it; "" for none
    };
    // Reading stops after the fourth number, so the word after 930 does no harm, whereas "zero"
    // stands where a number is still needed and is an error.
    const Case cases[] = {
        {"0\r\n3000\r\n0\r\n900\r\n", {0, 3000, 0, 900}, ""},
        {"-20, 2100, 30, 930 extra", {-20, 2100, 30, 930}, ""},
        {"5 2000\n\n100\n 400", {5, 2000, 100, 400}, ""},
        {"0 3000 0", {}, "holds 3 of its four numbers"},
        {"", {}, "holds 0 of its four numbers"},
        {"0\n3000\nzero\n900", {}, "'p' line 3: item 1 \"zero\" is not a number"},
    };
    for (const Case& c : cases) {
        const auto result = import::parseTrackParameters(c.text, "p");
        // An empty error text marks a case that must succeed. A failed result holds no parameters,
        // so the loop moves on before the values are compared.
        if (*c.error) {
            ASSERT_FALSE(result) << c.text;
            const std::string error = basic::describe(result.problem());
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(result) << basic::describe(result.problem());
        EXPECT_EQ(result->trackOffset, c.values[0]);
        EXPECT_EQ(result->trackLength, c.values[1]);
        EXPECT_EQ(result->trackStart, c.values[2]);
        EXPECT_EQ(result->trackEnd, c.values[3]);
    }
    TempDir dir;
    // Nothing was written to this new folder, so the file is missing: that is reported as a
    // problem and not replaced by default values.
    const auto missing = import::readTrackParameters(dir / "parameters.txt");
    ASSERT_FALSE(missing);
    EXPECT_EQ(basic::describe(missing.problem()),
              "'" + (dir / "parameters.txt").string() + "' does not exist");
    const auto folder = import::readTrackParameters(dir.path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(basic::describe(folder.problem()),
              "'" + dir.path().string() + "' is a folder, not a file");
}

}  // namespace
