// SPDX-License-Identifier: MIT
#include "basic/numtext.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace basic {
namespace {

// Pins down how numbers are rounded, written as text and read back, largely through tables of
// input and expected result. Values that stay numbers are rounded half to even, while
// fixed-decimal display text rounds half away from zero. Writing has a fifteen-digit form for
// doubles, a seven-digit form for floats and a shortest round-trip form. Reading is either strict,
// taking the whole text or nothing, or lenient, taking the leading number or 0. The tests share
// only constants, so their order does not matter.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Rounding, HalfEvenToInteger) {
    struct Case {
        double v, expected;
    };
    // A tie goes to the even neighbour whatever the sign: 2.5 falls to 2, 3.5 rises to 4 and -2.5
    // gives -2.
    for (auto [v, expected] : std::initializer_list<Case>{{2.5, 2},
                                                          {3.5, 4},
                                                          {-2.5, -2},
                                                          {0.5, 0},
                                                          {1.5, 2},
                                                          {202.5, 202},
                                                          {2.4999999999999996, 2},
                                                          {-3.7, -4},
                                                          {7, 7}}) {
        EXPECT_EQ(roundHalfEven(v), expected) << v;
    }
    EXPECT_EQ(toIntegerHalfEven(2.5), 2);
    // The accepted range is half open: -2^63 is LLONG_MIN itself and fits, while 2^63 is one more
    // than LLONG_MAX and gives nullopt. In C++ a direct cast of an out-of-range double is
    // undefined, so the range has to be tested before converting.
    EXPECT_EQ(toIntegerHalfEven(-9223372036854775808.0), LLONG_MIN);
    EXPECT_EQ(toIntegerHalfEven(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(toIntegerHalfEven(1e19), std::nullopt);
    EXPECT_EQ(toIntegerHalfEven(kNaN), std::nullopt);
    EXPECT_EQ(toIntegerHalfEven(-kInf), std::nullopt);
}

// Ties are judged on the 15-digit decimal text, so 2.675 (stored as 2.67499999...) is a tie.
TEST(Rounding, TwoDecimalsHalfEven) {
    struct Case {
        double v, expected;
    };
    // For 2.675 the choice is between 2.67 and 2.68, and the even last digit wins; 99.995 carries
    // through to 100 the same way. The two values near 1e13 have fourteen digits before the point,
    // so fifteen digits would leave them one decimal. They are exact ties in binary and must still
    // give .12 and .38.
    for (auto [v, expected] : std::initializer_list<Case>{{2.675, 2.68},
                                                          {2.665, 2.66},
                                                          {0.125, 0.12},
                                                          {0.135, 0.14},
                                                          {1.005, 1.0},
                                                          {-2.675, -2.68},
                                                          {0.005, 0},
                                                          {0.015, 0.02},
                                                          {0.0051, 0.01},
                                                          {0.004, 0},
                                                          {123.456, 123.46},
                                                          {99.995, 100},
                                                          {10000000000000.125, 10000000000000.12},
                                                          {10000000000000.375, 10000000000000.38},
                                                          {7, 7}}) {
        EXPECT_EQ(roundTo2HalfEven(v), expected) << v;
    }
    // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
    EXPECT_TRUE(std::isnan(roundTo2HalfEven(kNaN)));
    EXPECT_EQ(roundTo2HalfEven(kInf), kInf);
}

TEST(Rounding, SingleStorage) {
    EXPECT_EQ(toSingle(0.1), 0.1f);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. It lies midway between
    // 16777216 and 16777218 and goes to the one with the even significand.
    EXPECT_EQ(static_cast<double>(toSingle(16777217.0)), 16777216.0);
    EXPECT_EQ(toSingle(1e39), std::numeric_limits<float>::infinity());
}

TEST(Rounding, DisplayPatternsHalfAwayFromZero) {
    struct Case {
        double v;
        int decimals;
        const char* expected;
    };
    // Ties move away from zero, so 0.125 gives 0.13 where roundTo2HalfEven gives 0.12. The minus
    // sign goes once the digits shown are all zero, as for -0.04 with one decimal, but -0.05
    // rounds to -0.1 and keeps it. A carry may lengthen the number, 999.96 to 1000.0, and 1e20 is
    // written out without an exponent.
    for (auto [v, decimals, expected] :
         std::initializer_list<Case>{{2.25, 1, "2.3"},
                                     {2.675, 2, "2.68"},
                                     {0.125, 2, "0.13"},
                                     {1.005, 2, "1.01"},
                                     {2.5, 0, "3"},
                                     {-2.5, 0, "-3"},
                                     {0.05, 1, "0.1"},
                                     {-0.05, 1, "-0.1"},
                                     {-0.04, 1, "0.0"},
                                     {-0.0, 0, "0"},
                                     {0, 2, "0.00"},
                                     {0.0049, 2, "0.00"},
                                     {0.005, 2, "0.01"},
                                     {1e-20, 2, "0.00"},
                                     {999.96, 1, "1000.0"},
                                     {3.14159, 0, "3"},
                                     {12, 2, "12.00"},
                                     {-1234.5, 0, "-1235"},
                                     {1e20, 0, "100000000000000000000"},
                                     {kNaN, 1, "NaN"},
                                     {kInf, 2, "Infinity"},
                                     {-kInf, 0, "-Infinity"}}) {
        EXPECT_EQ(formatFixed(v, decimals), expected) << v << " with " << decimals;
    }
}

TEST(NumberText, DoubleAndPrintItem) {
    struct Case {
        double v;
        const char* text;
        const char* item;
    };
    // The form is chosen after rounding to fifteen digits: 999999999999999.9 is below 1e15 yet
    // becomes 1E+15. On the small side 1e-5 is still written out, while 9.9e-6 takes an exponent
    // of at least two digits. The print item has a blank where a minus would stand, loses the zero
    // before the point and ends with a blank.
    for (auto [v, text, item] : std::initializer_list<Case>{
             {0.5, "0.5", " .5 "},
             {-0.7, "-0.7", "-.7 "},
             {12, "12", " 12 "},
             {-12.25, "-12.25", "-12.25 "},
             {0, "0", " 0 "},
             {-0.0, "0", " 0 "},
             {0.1 + 0.2, "0.3", " .3 "},
             {1.0 / 3, "0.333333333333333", " .333333333333333 "},
             {2.0 / 3, "0.666666666666667", " .666666666666667 "},
             {1234.5, "1234.5", " 1234.5 "},
             {999999999999999, "999999999999999", " 999999999999999 "},
             {999999999999999.9, "1E+15", " 1E+15 "},
             {1e15, "1E+15", " 1E+15 "},
             {123456789012345678.0, "1.23456789012346E+17", " 1.23456789012346E+17 "},
             {1.5e20, "1.5E+20", " 1.5E+20 "},
             {1e100, "1E+100", " 1E+100 "},
             {DBL_MAX, "1.79769313486232E+308", " 1.79769313486232E+308 "},
             {1e-5, "0.00001", " .00001 "},
             {-0.000015, "-0.000015", "-.000015 "},
             {9.9e-6, "9.9E-06", " 9.9E-06 "},
             {1e-6, "1E-06", " 1E-06 "},
             {-1.25e-7, "-1.25E-07", "-1.25E-07 "},
             {kNaN, "NaN", " NaN "},
             {-kInf, "-Infinity", "-Infinity "}}) {
        // The message shows the expected text because a stream prints six digits by default, which
        // would make 999999999999999 and 1e15 look alike.
        EXPECT_EQ(numberText(v), text) << text;
        EXPECT_EQ(printItem(v), item) << text;
    }
}

TEST(NumberText, SingleAndPrintItem) {
    struct Case {
        float v;
        const char* text;
        const char* item;
    };
    // Seven digits decide the form here: 1234567 still fits, while 16777216 has eight and is
    // rounded to 1.677722E+07.
    for (auto [v, text, item] :
         std::initializer_list<Case>{{0.1f, "0.1", " .1 "},
                                     {1 / 3.f, "0.3333333", " .3333333 "},
                                     {12.5f, "12.5", " 12.5 "},
                                     {-0.25f, "-0.25", "-.25 "},
                                     {1234567.f, "1234567", " 1234567 "},
                                     {1e7f, "1E+07", " 1E+07 "},
                                     {16777216.f, "1.677722E+07", " 1.677722E+07 "},
                                     {FLT_MAX, "3.402823E+38", " 3.402823E+38 "},
                                     {1e-6f, "1E-06", " 1E-06 "}}) {
        EXPECT_EQ(numberText(v), text) << text;
        EXPECT_EQ(printItem(v), item) << text;
    }
    // The same stored value written in double precision shows its binary tail.
    EXPECT_EQ(numberText(static_cast<double>(0.1f)), "0.100000001490116");
}

TEST(NumberText, ShortestRoundTrip) {
    EXPECT_EQ(shortestText(0.1), "0.1");
    // The sum is not the double nearest to 0.3, so it takes seventeen digits to read the same
    // value back.
    EXPECT_EQ(shortestText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(shortestText(1e20), "1e+20");
    EXPECT_EQ(shortestText(-12), "-12");
}

TEST(Parsing, WholeTextNumbers) {
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks and tabs around the number are skipped, and digits may be absent on one side of the
    // point. A result too small for a double counts as 0, not as a failure. The last exponent is
    // the lowest signed 64-bit value, which has no positive counterpart, so code that negates it
    // would overflow.
    for (auto [text, expected] : std::initializer_list<Case>{{"12", 12},
                                                             {"  -3.5e2 ", -350},
                                                             {"\t+4\t", 4},
                                                             {".5", 0.5},
                                                             {"5.", 5},
                                                             {"-.5", -0.5},
                                                             {"5.e2", 500},
                                                             {"1E3", 1000},
                                                             {"1e+3", 1000},
                                                             {"1e-3", 0.001},
                                                             {"0.1", 0.1},
                                                             {"007", 7},
                                                             {"1e-400", 0},
                                                             {"1e-9223372036854775808", 0}}) {
        EXPECT_EQ(parseNumber(text), expected) << '"' << text << '"';
    }
    // Overflow is refused, unlike underflow: 1e400 gives nullopt, not infinity. Hexadecimal, inf
    // and nan are refused too, although strtod would take them. In the last text the exponent is
    // the highest signed 64-bit value, so adding the count of mantissa digits to it would
    // overflow.
    for (const char* text : {"",      " ",
                             ".",     "-",
                             "+",     "e5",
                             "1e",    "1e+",
                             "abc",   "1 2",
                             "0x10",  "inf",
                             "nan",   "+-1",
                             "--1",   "1..2",
                             "1e5.5", "1,5",
                             "1e400", "-1e400",
                             "12abc", "120e9223372036854775807"}) {
        EXPECT_EQ(parseNumber(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(Parsing, LeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // The longest prefix that forms a number counts, so an exponent without digits is left out and
    // 1e+ gives 1. From 0x10 only the first 0 is read. Text without a number and a number that
    // overflows both give 0, so a caller cannot tell them from a real zero.
    for (auto [text, expected] : std::initializer_list<Case>{{"12abc", 12},
                                                             {" 3.5 px", 3.5},
                                                             {"1e5x", 100000},
                                                             {"1e", 1},
                                                             {"1e+", 1},
                                                             {"-", 0},
                                                             {".5.", 0.5},
                                                             {"\t-2.5e-1z", -0.25},
                                                             {"1 2", 1},
                                                             {"0x10", 0},
                                                             {"+7", 7},
                                                             {"abc", 0},
                                                             {"", 0},
                                                             {"1e400", 0}}) {
        EXPECT_EQ(leadingNumber(text), expected) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace basic
