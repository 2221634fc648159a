// SPDX-License-Identifier: MIT
// The NGSIM records read in chunks on worker threads against the one-line-at-a-time reader:
// the same records, line numbers, passed-over lines, progress and end, step by step, for texts
// whose lines straddle tiny chunks. And the short-decimal reading of numbers against
// std::from_chars.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "basic/messages.h"
#include "import/ngsim_chunks.h"
#include "import/ngsim_reader.h"
#include "import/number_fields.h"

namespace {

// What a reader shows after one step: the record it moved to and its state.
struct Step {
    long line = 0;
    std::vector<std::uint64_t> bits;  // the 18 numbers, bit for bit (-0 is not 0)
    bool atEnd = false;
    long linesRead = 0;
    double fraction = 0;
    std::string problems;  // the summary, count included

    // Member by member, so the fraction has to match exactly, without a tolerance. Both readers
    // must therefore arrive at the same double, not just at a close one.
    bool operator==(const Step&) const = default;
};

// GoogleTest prints a Step through this when a comparison fails. The 18 numbers are left out, so
// two steps that print alike but compare unequal differ in their bits.
std::ostream& operator<<(std::ostream& os, const Step& s) {
    return os << "line " << s.line << (s.atEnd ? " at end" : "") << ", " << s.linesRead
              << " lines read, " << s.fraction << " read, problems '" << s.problems << "'";
}

// One template serves both readers because they share the state accessors. The record comes as its
// own argument since NgsimReader fills one that the caller owns, while NgsimChunkReader hands out
// its own through record().
template <typename Reader>
Step stateOf(const Reader& reader, const import::NgsimRecord& record) {
    Step s;
    s.line = record.line;
    // As integers, a NaN equals itself when its bits match, and -0 differs from 0; comparing
    // doubles would get both the other way round.
    for (double v : record.column) s.bits.push_back(std::bit_cast<std::uint64_t>(v));
    s.atEnd = reader.atEnd();
    s.linesRead = reader.linesRead();
    s.fraction = reader.fractionRead();
    s.problems = reader.problems().summary("line");
    return s;
}

// A good status gives the empty string, so comparing two of these texts checks success and the
// wording of the problem at once.
std::string textOf(const basic::Status& status) {
    return status ? std::string() : basic::describe(status.problem());
}

// Every step of the one-line-at-a-time reader, the state after opening first, after the end
// last, and its read status.
struct Walk {
    std::vector<Step> steps;
    std::string readStatus;
};

// Gives the expected side of the comparisons. For n records the walk has n + 2 steps, and steps[k]
// is the state after k successful calls of next(), for k up to n.
Walk sequentialWalk(std::string_view text, std::size_t lineLimit) {
    import::NgsimReader reader(lineLimit);
    // The name must be the one chunkWalk uses, as it can appear in the messages compared.
    reader.openText(text, "n.txt");
    Walk walk;
    import::NgsimRecord record;
    walk.steps.push_back(stateOf(reader, record));
    while (reader.next(record)) walk.steps.push_back(stateOf(reader, record));
    // Taken after next() has returned false, so what a failed call leaves in the record is
    // compared as well.
    walk.steps.push_back(stateOf(reader, record));
    walk.readStatus = textOf(reader.readStatus());
    return walk;
}

// Must take its steps at the same moments as sequentialWalk, or the two walks can't be compared
// index by index.
Walk chunkWalk(std::unique_ptr<import::ByteSource> source, import::NgsimChunkReader::Options o) {
    import::NgsimChunkReader reader(o);
    reader.openSource(std::move(source), "n.txt");
    Walk walk;
    walk.steps.push_back(stateOf(reader, reader.record()));
    while (reader.next()) walk.steps.push_back(stateOf(reader, reader.record()));
    walk.steps.push_back(stateOf(reader, reader.record()));
    walk.readStatus = textOf(reader.readStatus());
    return walk;
}

// The ASSERTs leave only this function, not the test that called it; a caller that wants to stop
// has to ask HasFatalFailure().
void expectSameWalk(const Walk& expected, const Walk& got, const std::string& what) {
    // Comes first because the loop below indexes both vectors by the length of one.
    ASSERT_EQ(got.steps.size(), expected.steps.size()) << what;
    for (std::size_t i = 0; i < got.steps.size(); ++i)
        ASSERT_EQ(got.steps[i], expected.steps[i]) << what << ", step " << i;
    EXPECT_EQ(got.readStatus, expected.readStatus) << what;
}

// A short line limit, so cut lines cost little; records are shorter.
constexpr std::size_t kLimit = 128;

// One line of 18 items without a line end, in varied spellings: a negative zero, a point first or
// last, exponents in either case. The id also goes into the fourth item, so id 1 gives
// 1118847600101 and neighbouring records differ in two places.
std::string record(int id, const std::string& lane = "2") {
    return std::to_string(id) + " 12 500 1118847600" + std::to_string(100 + id) +
           " 6.0 -0 .5 5. 1.5e1 6 2 35.25 1E-3 " + lane + " 0 0 0.1 -7";
}

// Lines mixed from a palette, each kind often enough that some straddle every chunk edge.
std::string mixedText(unsigned seed, std::size_t lines) {
    // The standard fixes the output of mt19937, and plain remainders are used instead of a
    // distribution, so a seed gives the same text on every platform and a failure can be repeated.
    std::mt19937 random(seed);
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        switch (random() % 10) {
            case 0:
                text += "\n";
                break;
            case 1:
                text += "1 2 3\r\n";
                break;
            case 2:
                // Lengths run from 98 to 157 bytes, on both sides of the limit of 128.
                text += std::string(kLimit - 30 + random() % 60, '7') + "\n";  // cut or not
                break;
            case 3:
                // A nineteenth item after a complete record.
                text += record(static_cast<int>(i)) + " x\n";
                break;
            case 4:
                text += "  \t\r\n";
                break;
            case 5:
                text += std::string("junk \x01\xff") + "\n";
                break;
            // Four draws in ten land here, so whole records are the most frequent kind, with
            // either line end.
            default:
                text += record(static_cast<int>(i)) + (random() % 2 ? "\r\n" : "\n");
                break;
        }
    }
    // Odd seeds end in an unfinished line and even ones in a line end; the tests use seeds of both
    // sorts.
    if (seed % 2) text += record(9999);  // a last line without a line end
    return text;
}

struct TextCase {
    const char* name;
    std::string text;
};

// Each text aims at one edge of line splitting. In the byte-order mark before "abc" the literal is
// split in two because a hex escape takes in all hex digits that follow, and a, b and c are such
// digits.
std::vector<TextCase> trickyTexts() {
    const std::string r1 = record(1), r2 = record(2), r3 = record(3);
    return {
        {"empty", ""},
        {"a byte-order mark only", "\xEF\xBB\xBF"},
        {"newlines only", "\n\n\r\n\n"},
        {"records after a byte-order mark, CR LF", "\xEF\xBB\xBF" + r1 + "\r\n" + r2 + "\r\n"},
        {"a byte-order mark before junk",
         "\xEF\xBB\xBF"
         "abc\n" +
             r1 + "\n"},
        {"the last record without a line end", r1 + "\n" + r2},
        {"the last line junk without a line end", r1 + "\n" + r2 + "\n1 2"},
        {"blank and junk lines between records",
         "\n" + r1 + "\n\n1 2 3\n" + r2 + " 9\n \t\n" + r3 + "\nnan\n" + r1 + "\n"},
        {"more problems than are shown", "a\nb\n" + r1 + "\nc\nd\ne\n" + r2 + "\nf\n"},
        {"lines of one byte less than the limit, the limit, one more",
         std::string(kLimit - 1, '1') + "\n" + std::string(kLimit, '1') + "\n" +
             std::string(kLimit + 1, '1') + "\n" + r1 + "\n"},
        {"a line as long as the limit whose last byte is CR",
         std::string(kLimit - 1, ' ') + "\r\n" + r1 + "\n"},
        {"a cut line over many chunks",
         r1 + "\n" + std::string(5 * kLimit, '5') + "\n" + r2 + "\n"},
        {"a cut line at the end without a line end", r1 + "\n" + std::string(3 * kLimit, '5')},
        {"a cut blank line", std::string(2 * kLimit, ' ') + "\n" + r1 + "\n"},
        {"mixed lines 1", mixedText(1, 400)},
        {"mixed lines 2", mixedText(2, 400)},
        {"mixed lines 3", mixedText(3, 400)},
    };
}

TEST(NgsimChunkReader, ReadsEveryTextAsTheLineReaderDoes) {
    for (const TextCase& c : trickyTexts()) {
        // The second limit is LineReader's own buffer size, so the texts are also read with the
        // cut at another place.
        for (const std::size_t limit : {kLimit, import::LineReader::kBufferBytes}) {
            const Walk expected = sequentialWalk(c.text, limit);
            // The smallest chunks are far below the limit: the cut line of 5 * 128 = 640 bytes
            // covers at least 40 chunks of 16. The largest, 1048576 bytes, holds any of these
            // texts whole.
            for (const std::size_t chunk : {16, 17, 23, 64, 100, 1000, 1 << 20}) {
                for (const int workers : {0, 1, 3}) {
                    const Walk got = chunkWalk(import::textSource(c.text), {chunk, limit, workers});
                    expectSameWalk(expected, got,
                                   std::string(c.name) + ", limit " + std::to_string(limit) +
                                       ", chunks of " + std::to_string(chunk) + ", " +
                                       std::to_string(workers) + " workers");
                    // Stops at the first combination that differs; otherwise one fault could be
                    // reported for many of the 42 combinations of each text.
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
}

// Bytes readable up to `readable`; a read that goes past it fails there, as on a bad block.
class FailingSource final : public import::ByteSource {
public:
    // Keeps only a view, so the text must outlive the source and the reader that owns it.
    FailingSource(std::string_view text, std::size_t readable)
        : m_text(text), m_readable(readable) {}
    // The full size, not the readable part, so the failure comes as a surprise in mid-file and not
    // as a shorter file.
    std::uint64_t size() const override { return m_text.size(); }
    // Delivers what lies before the bad place and reports the failure in the same call. With 150
    // bytes readable, a read of 100 at offset 100 gets 50 bytes and fails. It keeps no position,
    // so calls don't affect one another.
    Read readAt(char* to, std::size_t n, std::uint64_t offset) const override {
        Read r;
        const std::uint64_t stop = std::min<std::uint64_t>(offset + n, m_readable);
        // Without this test an offset beyond the readable part would make the unsigned subtraction
        // wrap to a huge count.
        if (offset < stop) {
            r.got = static_cast<std::size_t>(stop - offset);
            std::memcpy(to, m_text.data() + offset, r.got);
        }
        // A read that stops exactly at the limit succeeds: 150 bytes from offset 0 with 150
        // readable is no failure.
        r.failed = offset + n > m_readable;
        return r;
    }

private:
    std::string_view m_text;
    std::size_t m_readable;
};

// A read error reads like the end of the file where it happened, and is reported.
TEST(NgsimChunkReader, AReadErrorEndsTheRecordsWhereItHappens) {
    const std::string text = mixedText(4, 300);
    // From nothing readable to all but the last byte. Seed 4 is even, so that last byte is a
    // newline and the final line loses just its line end.
    for (const std::size_t readable : {std::size_t{0}, std::size_t{1}, std::size_t{150},
                                       std::size_t{2000}, text.size() / 2, text.size() - 1}) {
        // The line reader gets only the readable prefix, which ends normally for it; the status
        // and the final progress are then replaced by what a failed read must give.
        Walk expected = sequentialWalk(std::string_view(text).substr(0, readable), kLimit);
        expected.readStatus = "read error in 'n.txt'";
        // Progress counts the bytes read of the whole file's size.
        expected.steps.back().fraction =
            static_cast<double>(readable) / static_cast<double>(text.size());
        for (const std::size_t chunk : {16, 100, 1000}) {
            for (const int workers : {0, 3}) {
                Walk got = chunkWalk(std::make_unique<FailingSource>(text, readable),
                                     {chunk, kLimit, workers});
                // Guards the loop below, which reads expected.steps at the indexes of got.steps.
                ASSERT_EQ(got.steps.size(), expected.steps.size());
                // Leaves out the last step, whose fraction was worked out above and is really
                // compared. The earlier expected fractions are shares of the prefix, not of the
                // whole file, so they are copied over and drop out of the comparison.
                for (std::size_t i = 0; i + 1 < got.steps.size(); ++i)
                    got.steps[i].fraction = expected.steps[i].fraction;  // of another size
                expectSameWalk(expected, got,
                               "readable " + std::to_string(readable) + ", chunks of " +
                                   std::to_string(chunk) + ", " + std::to_string(workers) +
                                   " workers");
            }
        }
    }
}

// The import stops at the window's end: the workers, some waiting for a free slot and some
// parsing, stop with the reader.
TEST(NgsimChunkReader, StopsPartWayThroughTheFile) {
    const std::string text = mixedText(5, 3000);
    const Walk expected = sequentialWalk(text, kLimit);
    // With 0 the reader is destroyed before any record is taken. 500 needs a text with at least
    // that many records, which 3000 lines with about four whole records in ten provide.
    for (const std::size_t taken : {0, 1, 10, 500}) {
        import::NgsimChunkReader reader({64, kLimit, 4});
        reader.openSource(import::textSource(text), "n.txt");
        EXPECT_EQ(reader.workers(), 4);
        for (std::size_t i = 0; i < taken; ++i) ASSERT_TRUE(reader.next());
        // Line count, progress and problems must be those of the records taken so far, whatever
        // the workers have parsed ahead. The reader then goes out of scope with most of the text
        // unread, and its destructor has to return.
        EXPECT_EQ(stateOf(reader, reader.record()), expected.steps[taken]);
    }
}

// A failed open must give the same message as the line reader's, and leave a reader that is at its
// end and yields nothing.
TEST(NgsimChunkReader, OpensFilesAndNamesThoseItCannotRead) {
    import::NgsimChunkReader reader;
    EXPECT_EQ(textOf(reader.open("/nonexistent/n.txt")),
              textOf(import::NgsimReader().open("/nonexistent/n.txt")));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.next());
}

TEST(NumberItems, ShortDecimalsReadAsFromCharsReadsThem) {
    // Many items sit where exact arithmetic on doubles ends: 9007199254740992 is 2^53, the next
    // integer has no double of its own, and 1e22 is the largest power of ten a double holds
    // exactly. Others overflow, underflow or are not numbers at all, where both functions must
    // agree on refusing or accepting.
    const char* items[] = {
        "0",
        "-0",
        "+0",
        "0.0",
        "-0.000e-5",
        ".5",
        "5.",
        "-.5e+3",
        "1e22",
        "1e23",
        "-1e-22",
        "1e-23",
        "9007199254740992",
        "9007199254740993",
        "9007199254740992e-22",
        "900719925474099.3",
        "12345678901234567890",
        "0.1",
        "0.3",
        "123.456",
        "1118847600100",
        "60.50",
        "000000000000000000000001.5",
        "1.00000000000000000000",
        "4.9406564584124654e-324",
        "1e-400",
        "1e400",
        "1e308",
        "1.7976931348623157e308",
        "1e000022",
        "1e0000023",
        "1e",
        "1e+",
        "e5",
        ".",
        "-",
        "+",
        "--1",
        "+-1",
        "1.2.3",
        "1,5",
        "0x10",
        "inf",
        "nan",
        "1e5x",
        "",
    };
    for (const char* item : items) {
        double fast = 7, plain = 7;
        const bool a = import::readNumber(item, fast);
        const bool b = import::readNumberByFromChars(item, plain);
        EXPECT_EQ(a, b) << item;
        // The values are compared only when both accept the item; what a refusal leaves in the
        // output is not checked.
        if (a && b) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(plain))
                << item;
        }
    }
    // Decimals as data files spell them, at random: up to 21 digits, a point anywhere, an
    // exponent now and then.
    std::mt19937_64 random(20);
    for (int i = 0; i < 300000; ++i) {
        std::string item = random() % 4 == 0 ? "-" : "";
        // From 1 to 21 digits; the longest no longer fit in a 64-bit integer.
        const int digits = 1 + static_cast<int>(random() % 21);
        // Ranges from -1 to digits. 0 puts the point first, as in ".5", while -1 and digits match
        // no index in the loop and give an integer. A point at the very end does not arise here;
        // the list above has "5." for that.
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 2)) - 1;
        for (int d = 0; d < digits; ++d) {
            if (d == point) item += '.';
            item += static_cast<char>('0' + random() % 10);
        }
        // One item in five gets an exponent from -30 to 30, which reaches past the exact powers of
        // ten on both sides.
        if (random() % 5 == 0) item += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        double fast = 0, plain = 0;
        const bool a = import::readNumber(item, fast);
        const bool b = import::readNumberByFromChars(item, plain);
        // ASSERT, unlike the EXPECT for the list, ends the test at the first mismatch, so a broken
        // reading does not print up to 300000 failures.
        ASSERT_EQ(a, b) << item;
        // Testing one result is enough, since the line before has established that both are equal.
        if (a) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(plain))
                << item;
        }
    }
}

}  // namespace
