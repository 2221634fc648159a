// SPDX-License-Identifier: MIT
#include "basic/print_line.h"

#include <gtest/gtest.h>

namespace basic {
namespace {

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

TEST(PrintLine, HeaderItemsStartAtPrintZones) {
    PrintLine line;
    line.text(" Lane").text("Speed").text("Density").text("Flow").text("X1");
    const std::string& s = line.str();
    EXPECT_EQ(s, " Lane" + blanks(9) + "Speed" + blanks(9) + "Density" + blanks(7) + "Flow" +
                     blanks(10) + "X1");
    EXPECT_EQ(s.find("Speed"), 14u);
    EXPECT_EQ(s.find("Density"), 28u);
    EXPECT_EQ(s.find("Flow"), 42u);
    EXPECT_EQ(s.find("X1"), 56u);
    EXPECT_EQ(line.withLineEnd(), s + "\r\n");
}

// A measurement record: lane, no speed, density, single-precision flow, position, length.
TEST(PrintLine, RecordWithEmptyItem) {
    PrintLine line;
    line.number(3).empty().number(0.5).number(12.5f).number(-1234.5678).number(14.142135623731);
    EXPECT_EQ(line.str(), " 3 " + blanks(11) + blanks(14) + " .5 " + blanks(10) + " 12.5 " +
                              blanks(8) + "-1234.5678 " + blanks(3) + " 14.142135623731 ");
}

TEST(PrintLine, PaddingOnlyBetweenItems) {
    EXPECT_EQ(PrintLine().str(), "");
    EXPECT_EQ(PrintLine().empty().str(), "");
    EXPECT_EQ(PrintLine().text("**NEW SQUARE:**").str(), "**NEW SQUARE:**");
    EXPECT_EQ(PrintLine().empty().text("a").str(), blanks(14) + "a");
    EXPECT_EQ(PrintLine().text("a").empty().str(), "a" + blanks(13));
    // An item that fills its zone still gets one blank: the next item moves a whole zone on.
    EXPECT_EQ(PrintLine().text("12345678901234").text("x").str(),
              "12345678901234" + blanks(14) + "x");
    EXPECT_EQ(PrintLine().text("**NEW Eta:**, w= ").number(-19.7624).str(),
              "**NEW Eta:**, w= " + blanks(11) + "-19.7624 ");
}

}  // namespace
}  // namespace basic
