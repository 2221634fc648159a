// SPDX-License-Identifier: MIT
#include "results/csv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/image_set_fixture.h"

namespace {

using results::csvField;
using results::csvLine;
using results::csvNumber;
using results::readCsvRecord;

// A comma, a quote, a line feed or a carriage return calls for quotes, and quotes inside are
// doubled. Blanks at the ends do not, and stay as they are.
TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        std::string text, field;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" blank ", " blank "},
    };
    for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

TEST(Csv, LinesEndInCrLf) {
    EXPECT_EQ(csvLine({"a", "", "b,c"}), "a,,\"b,c\"\r\n");
}

// The text is the shortest that strtod turns back into the same double, so 0.1 stays short while
// 1317.3919999999998 needs 17 digits. Zero and minus zero compare equal as doubles, so only the
// text check sees the sign.
TEST(Csv, NumbersReadBackExactlyInTheirShortestText) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {1317.3919999999998, "1317.3919999999998"},
        {-19.7624, "-19.7624"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvNumber(c.v), c.text);
        // NaN is unequal even to itself, so reading back is checked for finite values alone.
        if (std::isfinite(c.v)) {
            EXPECT_EQ(std::strtod(csvNumber(c.v).c_str(), nullptr), c.v);
        }
    }
    EXPECT_EQ(csvNumber(std::optional<double>()), "");
}

// A locale with a decimal comma, made from the system's definitions when none is installed.
bool useCommaLocale(const std::filesystem::path& folder) {
    // setlocale returns null and changes nothing when a name is not installed, so the next one can
    // be tried.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) return true;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    // LOCPATH makes the C library look in the folder where localedef has just put the new locale.
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(Csv, NumbersKeepThePointInAnyLocale) {
    testing_support::TempDir dir;
    // Copied into a string because later setlocale calls may overwrite the text the pointer refers
    // to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool comma = useCommaLocale(dir.path());
    char printed[32];
    std::snprintf(printed, sizeof printed, "%g", 1234.5);
    const std::string number = csvNumber(1234.5);
    // Both numbers are already made, so the locale is put back before the skip or a failed check
    // can leave the test.
    std::setlocale(LC_ALL, before.c_str());
    unsetenv("LOCPATH");
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma can be had";
    EXPECT_EQ(std::string(printed), "1234,5");  // the locale is in force
    EXPECT_EQ(number, "1234.5");
}

TEST(Csv, RecordsReadBackAsWritten) {
    // The record with one empty field is written as a bare line end and must still read back as
    // one field, not as none. The quoted line break must not end its record.
    const std::vector<std::vector<std::string>> records = {
        {"a", "", "b,c"}, {"say \"hi\"", "two\r\nlines"}, {""}, {"last"}};
    std::string text;
    for (const auto& r : records) text += csvLine(r);
    std::size_t pos = 0;
    std::string error;
    for (const auto& r : records) {
        const auto read = readCsvRecord(text, pos, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, r);
    }
    // At the end of the text the reader returns nothing and leaves the error empty, which tells a
    // normal end from a broken record.
    EXPECT_FALSE(readCsvRecord(text, pos, error));
    EXPECT_EQ(error, "");
}

TEST(Csv, LfLinesAndALastLineWithoutEndAreRead) {
    std::size_t pos = 0;
    std::string error;
    const std::string text = "a,b\nc,d";
    EXPECT_EQ(*readCsvRecord(text, pos, error), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*readCsvRecord(text, pos, error), (std::vector<std::string>{"c", "d"}));
    EXPECT_FALSE(readCsvRecord(text, pos, error));
}

TEST(Csv, BrokenQuotesAreTold) {
    // The first text never closes its quote; the second has a letter between the closing quote and
    // the comma.
    for (const char* text : {"\"open", "\"closed\"x,1"}) {
        std::size_t pos = 0;
        std::string error;
        EXPECT_FALSE(readCsvRecord(text, pos, error)) << text;
        EXPECT_NE(error, "") << text;
    }
}

}  // namespace
